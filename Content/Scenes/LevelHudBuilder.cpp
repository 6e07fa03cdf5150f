#include "Content/Scenes/LevelHudBuilder.h"

#include "Content/Art/GameArt.h"
#include "Content/GameOptions.h"
#include "Content/Scenes/VolumeControlsBuilder.h"
#include "Content/UiKit.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/UI/Button.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/HoldButton.h"
#include "Runtime/UI/Image.h"
#include "Runtime/UI/Joystick.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/Slider.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/Event/HideUnderPanels.h"
#include "Script/Event/SymbolTextFit.h"
#include "Script/FloatingText/FloatingTextBounds.h"
#include "Script/LevelControl/PanelBackdrop.h"
#include "Script/LevelControl/RecordNotice.h"
#include "Script/ResultSummary.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

using ui::kGold;
using ui::kPale;
using ui::Place;

// Below the level's canvas (0) and the tip panel (-10).
constexpr int kFloatingTextSortOrder = -20;

// Canvas units: a landscape screen is 1663 (4:3) to 2147 (2.2:1) wide and 966 to
// 1247 tall; one held upright is 966 to 1080 wide and 1920 to 2147 tall. No text is
// below 28 units, 12 px on a 480 x 854 phone.
constexpr float kTopMargin = 24;
// The event bar's height: the side panels' bottom (168 below the margin) less the gauge's.
constexpr float kEventBarHeight = 66;

Place TopLeft(float x, float y, float w, float h) {
    return {.anchor = {0, 1}, .pivot = {0, 0.5f}, .position = {x, y}, .size = {w, h}};
}
Place TopRight(float x, float y, float w, float h) {
    return {.anchor = {1, 1}, .pivot = {1, 0.5f}, .position = {x, y}, .size = {w, h}};
}
Place TopCentre(float y, float w, float h) {
    return {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, y}, .size = {w, h}};
}

// The top bar's measures: the plain ones, and larger texts for players who want
// them (the panels grow downwards, a row each, so they stay as wide and fit a
// 4:3 screen and a phone held upright).
struct TopBarLook {
    bool large = false;
    float sideHeight = 168; // the score panel; the status panel is statusHeight
    float statusHeight = 168;
    float gaugeHeight = 90;
    float eventBarHeight = kEventBarHeight;
    float eventBarTop = -126; // sideways: under the gauge, between the side panels
};

TopBarLook LookFor(bool large) {
    if (!large)
        return {};
    return {.large = true,
            .sideHeight = 258,
            .statusHeight = 200,
            .gaugeHeight = 96,
            .eventBarHeight = 82,
            .eventBarTop = -134};
}

// Score and level, top left; lives, clock and event count, top right. On a
// landscape screen the satiety gauge sits between them; upright, below them.
void BuildTopBar(rt::SceneObject& canvas, const LevelPlan& plan, LevelHud& hud, const TopBarLook& look) {
    auto& left = ui::Panel(canvas, "ScorePanel",
                           {.anchor = {0, 1},
                            .pivot = {0, 1},
                            .position = {24, -kTopMargin},
                            .size = {470, look.sideHeight}})
                     .object();
    rt::TextLabel* target = nullptr;
    rt::TextLabel* level = nullptr;
    if (!look.large) {
        ui::Label(left, "ScoreCaption", "分数", TopLeft(24, -40, 84, 44), 30, kPale);
        ui::Label(left, "ScoreText", "0", TopLeft(112, -40, 176, 56), 44, kGold).alignment =
            rt::TextAlignment::MiddleLeft;
        ui::Label(left, "TargetCaption", "目标", TopRight(-96, -40, 66, 40), 28, kPale);
        target = &ui::Label(left, "TargetScoreText", std::to_string(plan.rules.targetScore),
                            TopRight(-20, -40, 76, 40), 28, kPale);
        target->alignment = rt::TextAlignment::MiddleRight;
        ui::Label(left, "LevelCaption", "等级", TopLeft(24, -98, 84, 40), 28, kPale);
        level = &ui::Label(left, "LevelText", "1", TopLeft(112, -98, 66, 48), 38, kGold);
        ui::Bar(left, "LevelProgressSlider", TopLeft(190, -98, 256, 26), {0.4f, 0.85f, 1, 1});
    } else {
        // A row each for the score, the target and the level.
        ui::Label(left, "ScoreCaption", "分数", TopLeft(24, -46, 104, 54), 38, kPale);
        ui::Label(left, "ScoreText", "0", TopLeft(136, -46, 310, 70), 55, kGold).alignment =
            rt::TextAlignment::MiddleLeft;
        ui::Label(left, "TargetCaption", "目标", TopLeft(24, -108, 104, 50), 35, kPale);
        target = &ui::Label(left, "TargetScoreText", std::to_string(plan.rules.targetScore),
                            TopLeft(136, -108, 200, 50), 35, kPale);
        target->alignment = rt::TextAlignment::MiddleLeft;
        ui::Label(left, "LevelCaption", "等级", TopLeft(24, -166, 104, 50), 35, kPale);
        level = &ui::Label(left, "LevelText", "1", TopLeft(136, -166, 82, 60), 48, kGold);
        ui::Bar(left, "LevelProgressSlider", TopLeft(226, -166, 220, 30), {0.4f, 0.85f, 1, 1});
    }
    hud.targetScoreText = target;
    level->alignment = rt::TextAlignment::MiddleLeft;
    const float titleSize = look.large ? 35 : 28;
    ui::Label(left, "LevelTitle", plan.title,
              {.anchor = {0, 0}, .pivot = {0, 0}, .position = {24, 8}, .size = {422, titleSize + 8}},
              titleSize, {0.7f, 0.85f, 1, 0.9f}, false)
        .alignment = rt::TextAlignment::MiddleLeft;

    const float gaugeText = look.large ? 35 : 28;
    const Place gaugeWide = TopCentre(-30, 640, look.gaugeHeight);
    auto& gauge = ui::Node(canvas, "SatietyGauge", gaugeWide);
    ui::ByOrientation(gauge, gaugeWide, TopCentre(-kTopMargin - look.sideHeight - 18, 640, look.gaugeHeight));
    ui::Bar(gauge, "SatietySlider", TopCentre(0, 640, 40), {0.35f, 0.95f, 0.45f, 1});
    ui::Label(gauge, "SatietyText", "饱腹: 0/100", TopCentre(-44, 640, look.gaugeHeight - 48), gaugeText,
              kPale);

    auto& right = ui::Panel(canvas, "StatusPanel",
                            {.anchor = {1, 1},
                             .pivot = {1, 1},
                             .position = {-24, -kTopMargin},
                             .size = {300, look.statusHeight}})
                      .object();
    // The hearts come from their template at one size: the container scales them.
    const float hearts = look.large ? 1.25f : 1;
    ui::Node(right, "LivesContainer",
             {.anchor = {0, 1}, .pivot = {0, 1}, .position = {26, -20}, .size = {250 / hearts, 40}})
        .transform()
        .SetLocalScale({hearts, hearts, 1});
    const float rowA = look.large ? -106 : -90, rowB = look.large ? -162 : -134;
    const float caption = look.large ? 35 : 28, value = look.large ? 40 : 32;
    // Room for the English captions ("Events") beside the figures.
    const float captionWidth = look.large ? 118 : 96, valueWidth = look.large ? 124 : 150;
    const float captionHeight = caption + 8, valueHeight = value + 8;
    ui::Label(right, "TimeCaption", "时间", TopLeft(26, rowA, captionWidth, captionHeight), caption, kPale);
    auto& clock =
        ui::Label(right, "GameTimeText", "00:00", TopRight(-26, rowA, valueWidth, valueHeight), value, kGold);
    clock.alignment = rt::TextAlignment::MiddleRight;
    ui::Label(right, "EventCaption", "事件", TopLeft(26, rowB, captionWidth, captionHeight), caption, kPale);
    auto& events =
        ui::Label(right, "EventCountText", "0", TopRight(-26, rowB, valueWidth, valueHeight), value, kGold);
    events.alignment = rt::TextAlignment::MiddleRight;

    for (rt::SceneObject* o : {&left, &gauge, &right})
        hud.topBand.emplace_back(&rt::RectTransform::On(*o));
}

void BuildEventDisplay(rt::SceneObject& canvas, LevelHud& hud, const TopBarLook& look) {
    // A compact bar right under the satiety gauge, on its width and within the side
    // panels' height sideways (below the gauge upright): the name, then the two time
    // bars with the picture between them as a medal and the seconds across it. The
    // bar's place counts in the top band whether an event runs or not, so the view
    // never jumps when one starts.
    const float height = look.eventBarHeight;
    const Place wide{
        .anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, look.eventBarTop}, .size = {660, height}};
    auto& box = ui::Node(canvas, "EventDisplay", wide);
    ui::ByOrientation(box, wide,
                      {.anchor = {0.5f, 1},
                       .pivot = {0.5f, 1},
                       .position = {0, -kTopMargin - look.sideHeight - 18 - (look.gaugeHeight + 6)},
                       .size = {660, height}});
    const auto along = [](float x, float w, float h) {
        return Place{.anchor = {0, 0.5f}, .pivot = {0, 0.5f}, .position = {x, 0}, .size = {w, h}};
    };
    // The plate is the bars' container: it shows and hides with them.
    auto& plate =
        ui::Panel(box, "TimeBar",
                  {.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {0, 0}, .size = {660, height}});
    plate.raycastTarget = false;
    plate.borderScale = 0.6f; // the corners of a panel on a bar this low
    auto& bars = plate.object();
    hud.timeBar = &bars;
    // The longest name, six characters (in English "Small Eats Big"), fits the name's room.
    const float nameSize = look.large ? 40 : 34, nameWidth = look.large ? 262 : 220;
    hud.eventName =
        &ui::Label(box, "EventNameText", "", along(16, nameWidth, nameSize + 22), nameSize, kGold);
    hud.eventName->alignment = rt::TextAlignment::MiddleLeft;
    // Bright, fuse-like bars: each fill hugs the picture and burns down towards it.
    const float kBarsFrom = 16 + nameWidth + 10, kBar = look.large ? 126 : 165, kMedal = height;
    auto timeBar = [&](const std::string& name, bool left) -> rt::Slider& {
        auto& bar = ui::Bar(bars, name, along(left ? kBarsFrom : kBarsFrom + kBar + kMedal + 8, kBar, 20),
                            rt::Color::White());
        if (auto* fill = bar.fillRect ? bar.fillRect->GetComponent<rt::Image>() : nullptr)
            fill->sprite = GameArt::Sprite("button_orange");
        bar.direction = left ? rt::SliderDirection::RightToLeft : rt::SliderDirection::LeftToRight;
        return bar;
    };
    hud.bar1 = &timeBar("EventTimeBar1", true);
    hud.bar2 = &timeBar("EventTimeBar2", false);
    // Popped in, the picture stands at 0.6 of this size: the bar's height.
    const float medalX = kBarsFrom + kBar + 4 + kMedal / 2;
    const float picture = kMedal / 0.6f;
    auto& image = ui::Picture(
        box, "EventImage", "event_badge",
        {.anchor = {0, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {medalX, 0}, .size = {picture, picture}});
    hud.eventImage = &image;
    const float timerSize = look.large ? 35 : 28;
    hud.eventTimer = &ui::Label(box, "EventTimerText", "",
                                {.anchor = {0, 0.5f},
                                 .pivot = {0.5f, 0.5f},
                                 .position = {medalX, 0},
                                 .size = {look.large ? 170.0f : 132.0f, timerSize * 2}},
                                timerSize, kPale);
    hud.eventTimer->outlineWidth = 3;
    // The puzzle's "∞" as large as the figures it stands for (room for it in the rect's height).
    hud.eventTimer->object().AddComponent<SymbolTextFit>();
    hud.topBand.emplace_back(&rt::RectTransform::On(box));
}

// Three figures side by side: caption above, value below.
void BuildResults(rt::SceneObject& box, const std::string& prefix, float y, ResultSummary& summary) {
    const char* captions[] = {"分数", "用时", "吃鱼"};
    const char* names[] = {"Score", "Time", "Fish"};
    rt::Ref<rt::TextLabel>* values[] = {&summary.scoreText, &summary.timeText, &summary.fishText};
    for (int i = 0; i < 3; ++i) {
        const float x = (i - 1) * 180.0f;
        ui::Label(box, prefix + names[i] + "Caption", captions[i],
                  {.anchor = {0.5f, 1}, .pivot = {0.5f, 0.5f}, .position = {x, y}, .size = {170, 40}}, 28,
                  kPale, false);
        *values[i] = &ui::Label(
            box, prefix + names[i] + "Text", "0",
            {.anchor = {0.5f, 1}, .pivot = {0.5f, 0.5f}, .position = {x, y - 48}, .size = {170, 52}}, 42,
            kGold);
    }
}

// The ending's figures: the run's totals over the levels, in four columns, and under
// them the levels' records added up; a caption before each row says which is which.
void BuildRunResults(rt::SceneObject& box, float y, ResultSummary& summary) {
    const char* captions[] = {"分数", "用时", "吃鱼", "失命"};
    const char* names[] = {"Score", "Time", "Fish", "Lives"};
    rt::Ref<rt::TextLabel>* values[] = {&summary.scoreText, &summary.timeText, &summary.fishText,
                                        &summary.livesText};
    rt::Ref<rt::TextLabel>* records[] = {&summary.recordScoreText, &summary.recordTimeText, nullptr,
                                         &summary.recordLivesText};
    constexpr float kFirst = -165, kStep = 150;
    const auto rowCaption = [&](const std::string& name, const char* text, float at) {
        ui::Label(box, name, text,
                  {.anchor = {0.5f, 1}, .pivot = {0.5f, 0.5f}, .position = {-312, at}, .size = {116, 40}}, 28,
                  kPale, false);
    };
    rowCaption("FinaleRunCaption", "本次", y - 48);
    rowCaption("FinaleRecordCaption", "纪录", y - 104);
    for (int i = 0; i < 4; ++i) {
        const float x = kFirst + static_cast<float>(i) * kStep;
        ui::Label(box, std::string("LevelComplete") + names[i] + "Caption", captions[i],
                  {.anchor = {0.5f, 1}, .pivot = {0.5f, 0.5f}, .position = {x, y}, .size = {140, 40}}, 28,
                  kPale, false);
        *values[i] = &ui::Label(
            box, std::string("LevelComplete") + names[i] + "Text", "0",
            {.anchor = {0.5f, 1}, .pivot = {0.5f, 0.5f}, .position = {x, y - 48}, .size = {140, 52}}, 42,
            kGold);
        if (records[i])
            *records[i] = &ui::Label(
                box, std::string("FinaleRecord") + names[i] + "Text", "",
                {.anchor = {0.5f, 1}, .pivot = {0.5f, 0.5f}, .position = {x, y - 104}, .size = {140, 44}}, 32,
                kPale);
    }
}

// "第三关" for level 3, as the level titles name their levels.
std::string LevelName(int levelNumber) {
    static const char* const numerals[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
    const bool spelt = levelNumber >= 1 && levelNumber <= 9;
    return std::string("第") + (spelt ? numerals[levelNumber - 1] : std::to_string(levelNumber)) + "关";
}

// A panel button: 110 units tall, 48 px or more on the smallest screens.
Place Row(float y) {
    return {.anchor = {0.5f, 1}, .pivot = {0.5f, 0.5f}, .position = {0, y}, .size = {380, 110}};
}

void BuildPanels(rt::SceneObject& canvas, const LevelPlan& plan, LevelHud& hud) {
    auto& pause = ui::Modal(canvas, "PausePanel", "暂停", 830);
    auto& pauseBox = *pause.FindChild("PausePanelBox");
    hud.controlModeText =
        &ui::Label(pauseBox, "ControlModeText", "",
                   {.anchor = {0.5f, 1}, .pivot = {0.5f, 0.5f}, .position = {0, -140}, .size = {560, 40}}, 28,
                   kPale, false);
    hud.resume = &ui::TextButton(pauseBox, "ContinueButton", "继续", Row(-232), "button_green");
    // Restart and back share the second row; the third is left for the settings
    // button (LevelOptionsBuilder).
    const auto half = [](float x) {
        return Place{.anchor = {0.5f, 1}, .pivot = {0.5f, 0.5f}, .position = {x, -356}, .size = {270, 110}};
    };
    hud.pauseRestart = &ui::TextButton(pauseBox, "PauseRestartButton", "重新开始", half(-142), "button_blue");
    hud.pauseBack = &ui::TextButton(pauseBox, "PauseBackButton", "选择关卡", half(142), "button_grey");
    VolumeControlsBuilder::Build(
        pauseBox, {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -556}, .size = {540, 240}});
    pause.SetActive(false);
    hud.pausePanel = &pause;

    auto& over = ui::Modal(canvas, "GameOverPanel", "游戏结束", 580);
    auto& overBox = *over.FindChild("GameOverPanelBox");
    hud.gameOverHint =
        &ui::Label(overBox, "GameOverHint", "被大鱼吃掉了！",
                   {.anchor = {0.5f, 1}, .pivot = {0.5f, 0.5f}, .position = {0, -140}, .size = {560, 44}}, 30,
                   kPale, false);
    BuildResults(overBox, "GameOver", -200, overBox.AddComponent<ResultSummary>());
    hud.overRestart = &ui::TextButton(overBox, "RestartButton", "重新开始", Row(-360), "button_orange");
    hud.overBack = &ui::TextButton(overBox, "BackButton", "选择关卡", Row(-484), "button_grey");
    over.SetActive(false);
    hud.gameOverPanel = &over;

    // The level-complete look lives in a backdrop that stays once shown: after
    // "下一关" the panel goes and the HUD resets while the screen fades out, under it.
    // The last level's panel is the ending: the run's totals against the records,
    // and back to the menu. Under the figures, what this completion did to the
    // level's records.
    const float boxWidth = plan.finale ? 760 : 620, boxHeight = 700;
    auto& backdrop = ui::Modal(canvas, "LevelCompleteBackdrop", plan.finale ? "通关！" : "关卡完成！",
                               boxHeight, boxWidth);
    auto& backdropBox = *backdrop.FindChild("LevelCompleteBackdropBox");
    auto& summary = backdropBox.AddComponent<ResultSummary>();
    auto& notice = backdropBox.AddComponent<RecordNotice>();
    if (plan.finale) {
        summary.runLevels = plan.levelNumber;
        notice.levelName = LevelName(plan.levelNumber);
        ui::Label(backdropBox, "FinaleLine", "三关总计",
                  {.anchor = {0.5f, 1}, .pivot = {0.5f, 0.5f}, .position = {0, -140}, .size = {560, 40}}, 30,
                  {0.7f, 0.85f, 1, 1}, false);
        BuildRunResults(backdropBox, -196, summary);
    } else {
        BuildResults(backdropBox, "LevelComplete", -140, summary);
    }
    notice.text = &ui::Label(backdropBox, "RecordNoticeText", "",
                             {.anchor = {0.5f, 1},
                              .pivot = {0.5f, 0.5f},
                              .position = {0, plan.finale ? -356.0f : -262.0f},
                              .size = {boxWidth - 60, 44}},
                             30, {1, 0.72f, 0.3f, 1});
    notice.text->object().SetActive(false);
    backdrop.SetActive(false);
    auto& complete = ui::Stretch(canvas, "LevelCompletePanel");
    complete.AddComponent<PanelBackdrop>().backdrop = &backdrop;
    auto& completeBox = ui::Node(
        complete, "LevelCompletePanelBox",
        {.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {0, 0}, .size = {boxWidth, boxHeight}});
    if (plan.finale) {
        hud.next = &ui::TextButton(completeBox, "NextLevelButton", "返回菜单", Row(-460), "button_green");
        hud.completeBack =
            &ui::TextButton(completeBox, "CompleteBackButton", "选择关卡", Row(-584), "button_grey");
    } else {
        hud.next = &ui::TextButton(completeBox, "NextLevelButton", "下一关", Row(-360), "button_green");
        hud.completeRestart =
            &ui::TextButton(completeBox, "CompleteRestartButton", "再玩一次", Row(-484), "button_blue");
        hud.completeBack =
            &ui::TextButton(completeBox, "CompleteBackButton", "选择关卡", Row(-608), "button_grey");
    }
    complete.SetActive(false);
    hud.completePanel = &complete;
    if (rt::SceneObject* display = canvas.FindChild("EventDisplay")) {
        display->AddComponent<rt::CanvasGroup>().blocksRaycasts = false;
        display->AddComponent<HideUnderPanels>().panels = {&backdrop, &over};
    }
}

void BuildTouchControls(rt::SceneObject& canvas, LevelHud& hud) {
    // Where the thumbs rest: the stick bottom left, sprint bottom right with shoot
    // beside it towards the middle; upright, a little higher, off the screen's edge.
    auto& base =
        ui::Picture(canvas, "Joystick", "disc",
                    {.anchor = {0, 0}, .pivot = {0.5f, 0.5f}, .position = {230, 230}, .size = {300, 300}});
    ui::ByOrientation(base.object(),
                      {.anchor = {0, 0}, .pivot = {0.5f, 0.5f}, .position = {230, 230}, .size = {300, 300}},
                      {.anchor = {0, 0}, .pivot = {0.5f, 0.5f}, .position = {200, 230}, .size = {300, 300}});
    base.raycastTarget = true;
    auto& knob =
        ui::Picture(base.object(), "JoystickHandle", "knob",
                    {.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {0, 0}, .size = {130, 130}});
    auto& stick = base.object().AddComponent<rt::Joystick>();
    stick.handle = &knob.rectTransform();
    hud.joystick = &stick;

    auto& fast =
        ui::Picture(canvas, "HighSpeedButton", "disc",
                    {.anchor = {1, 0}, .pivot = {0.5f, 0.5f}, .position = {-200, 200}, .size = {210, 210}},
                    {1, 0.75f, 0.35f, 1});
    ui::ByOrientation(fast.object(),
                      {.anchor = {1, 0}, .pivot = {0.5f, 0.5f}, .position = {-200, 200}, .size = {210, 210}},
                      {.anchor = {1, 0}, .pivot = {0.5f, 0.5f}, .position = {-170, 250}, .size = {210, 210}});
    fast.raycastTarget = true;
    ui::Label(fast.object(), "HighSpeedLabel", "冲刺",
              {.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {0, 0}, .size = {200, 60}}, 40);
    fast.object().AddComponent<rt::HoldButton>();
    hud.highSpeed = &fast.object();

    auto& shoot =
        ui::Picture(canvas, "ShootButton", "disc",
                    {.anchor = {1, 0}, .pivot = {0.5f, 0.5f}, .position = {-440, 150}, .size = {170, 170}},
                    {1, 0.45f, 0.45f, 1});
    ui::ByOrientation(shoot.object(),
                      {.anchor = {1, 0}, .pivot = {0.5f, 0.5f}, .position = {-440, 150}, .size = {170, 170}},
                      {.anchor = {1, 0}, .pivot = {0.5f, 0.5f}, .position = {-400, 190}, .size = {170, 170}});
    shoot.raycastTarget = true;
    ui::Label(shoot.object(), "ShootLabel", "射击",
              {.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {0, 0}, .size = {160, 50}}, 34);
    shoot.object().AddComponent<rt::Button>();
    shoot.object().SetActive(false);
    hud.shoot = &shoot.object();

    // Pause, for a player without an Escape key: in the top bar, between the status
    // panel and the satiety gauge (landscape) or the score panel (upright).
    const Place pauseWide{
        .anchor = {1, 1}, .pivot = {1, 1}, .position = {-348, -kTopMargin}, .size = {120, 120}};
    const Place pauseTall{
        .anchor = {1, 1}, .pivot = {1, 1}, .position = {-336, -kTopMargin}, .size = {112, 112}};
    auto& pause = ui::Picture(canvas, "PauseButton", "pause_icon", pauseWide);
    ui::ByOrientation(pause.object(), pauseWide, pauseTall);
    pause.raycastTarget = true;
    hud.pause = &pause.object().AddComponent<rt::Button>();
    ui::WithClickSound(*hud.pause);
    hud.topBand.emplace_back(&rt::RectTransform::On(pause.object()));

    // The stick may float to where a thumb lands: the band is its home, which stays.
    auto& home =
        ui::Node(canvas, "JoystickHome",
                 {.anchor = {0, 0}, .pivot = {0.5f, 0.5f}, .position = {230, 230}, .size = {300, 300}});
    ui::ByOrientation(home,
                      {.anchor = {0, 0}, .pivot = {0.5f, 0.5f}, .position = {230, 230}, .size = {300, 300}},
                      {.anchor = {0, 0}, .pivot = {0.5f, 0.5f}, .position = {200, 230}, .size = {300, 300}});
    for (rt::SceneObject* o : {&home, &fast.object(), &shoot.object()})
        hud.bottomBand.emplace_back(&rt::RectTransform::On(*o));
}

} // namespace

float LevelHudBuilder::StatusPanelBottom(bool largeText) {
    return kTopMargin + LookFor(largeText).statusHeight;
}

float LevelHudBuilder::SidePanelsBottom(bool largeText) {
    const TopBarLook look = LookFor(largeText);
    return kTopMargin + std::max(look.sideHeight, look.statusHeight);
}

float LevelHudBuilder::EventBarBottom(bool largeText) {
    const TopBarLook look = LookFor(largeText);
    return -look.eventBarTop + look.eventBarHeight;
}

float LevelHudBuilder::UprightBandBottom(bool largeText) {
    const TopBarLook look = LookFor(largeText);
    return kTopMargin + look.sideHeight + 18 + look.gaugeHeight + 6 + look.eventBarHeight;
}

void LevelHudBuilder::Build(LevelContext& level) {
    LevelHud& hud = level.hud;
    // Points and level-ups rise under the HUD's panels, never over their figures.
    hud.floatingTextCanvas = &ui::ScreenCanvas(level.scene, "FloatingTextCanvas", kFloatingTextSortOrder);
    auto& canvas = ui::ScreenCanvas(level.scene, "Canvas", 0);
    hud.canvas = &canvas;
    const TopBarLook look = LookFor(GameOptions::LargeHudText());
    BuildTopBar(canvas, level.plan, hud, look);
    BuildEventDisplay(canvas, hud, look);
    if (level.touch)
        BuildTouchControls(canvas, hud);
    BuildPanels(canvas, level.plan, hud);
    if (rt::SceneObject* texts = hud.floatingTextCanvas.get())
        texts->AddComponent<FloatingTextBounds>().topBand = hud.topBand;
    // The enter fade lifts the canvas that holds the title above its mask: the title
    // gets a canvas of its own, so the HUD and its panels stay under the mask. It is
    // narrower than the first-run tutorial's box, which covers it while time stands still.
    auto& titleCanvas = ui::ScreenCanvas(level.scene, "TransitionTextCanvas", 0);
    auto& title = ui::Label(
        titleCanvas, "TransitionText", level.plan.title,
        {.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {0, 0}, .size = {900, 140}}, 88, kGold);
    title.object().SetActive(false);
    hud.transitionText = &title;
}

} // namespace game
