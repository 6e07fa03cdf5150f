#include "Content/Scenes/LevelHudBuilder.h"

#include "Content/Art/GameArt.h"
#include "Content/Scenes/VolumeControlsBuilder.h"
#include "Content/UiKit.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/UI/Button.h"
#include "Runtime/UI/HoldButton.h"
#include "Runtime/UI/Image.h"
#include "Runtime/UI/Joystick.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/Slider.h"
#include "Runtime/UI/TextLabel.h"

namespace game {

namespace {

using ui::kGold;
using ui::kPale;
using ui::Place;

void BuildTopBar(rt::SceneObject& canvas, const LevelPlan& plan, LevelHud& hud) {
    // Score and level, top left.
    auto& left = ui::Panel(canvas, "ScorePanel",
                           {.anchor = {0, 1}, .pivot = {0, 1}, .position = {24, -24}, .size = {470, 168}})
                     .object();
    ui::Label(left, "ScoreCaption", "分数",
              {.anchor = {0, 1}, .pivot = {0, 0.5f}, .position = {28, -40}, .size = {120, 44}}, 30, kPale);
    auto& score = ui::Label(left, "ScoreText", "0",
                            {.anchor = {0, 1}, .pivot = {0, 0.5f}, .position = {120, -40}, .size = {200, 56}},
                            44, kGold);
    score.alignment = rt::TextAlignment::MiddleLeft;
    ui::Label(left, "TargetCaption", "目标",
              {.anchor = {1, 1}, .pivot = {1, 0.5f}, .position = {-110, -40}, .size = {90, 40}}, 24, kPale);
    auto& target = ui::Label(
        left, "TargetScoreText", std::to_string(plan.rules.targetScore),
        {.anchor = {1, 1}, .pivot = {1, 0.5f}, .position = {-24, -40}, .size = {100, 40}}, 26, kPale);
    target.alignment = rt::TextAlignment::MiddleRight;
    hud.targetScoreText = &target;
    ui::Label(left, "LevelCaption", "等级",
              {.anchor = {0, 1}, .pivot = {0, 0.5f}, .position = {28, -98}, .size = {120, 40}}, 28, kPale);
    auto& level = ui::Label(left, "LevelText", "1",
                            {.anchor = {0, 1}, .pivot = {0, 0.5f}, .position = {120, -98}, .size = {80, 48}},
                            38, kGold);
    level.alignment = rt::TextAlignment::MiddleLeft;
    ui::Bar(left, "LevelProgressSlider",
            {.anchor = {0, 1}, .pivot = {0, 0.5f}, .position = {190, -98}, .size = {250, 26}},
            {0.4f, 0.85f, 1, 1});
    ui::Label(left, "LevelTitle", plan.title,
              {.anchor = {0, 0}, .pivot = {0, 0}, .position = {28, 10}, .size = {420, 34}}, 22,
              {0.7f, 0.85f, 1, 0.9f}, false)
        .alignment = rt::TextAlignment::MiddleLeft;

    // Satiety, top centre.
    auto& gauge =
        ui::Node(canvas, "SatietyGauge",
                 {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -30}, .size = {640, 90}});
    ui::Bar(gauge, "SatietySlider",
            {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, 0}, .size = {640, 40}},
            {0.35f, 0.95f, 0.45f, 1});
    ui::Label(gauge, "SatietyText", "饱腹: 0/100",
              {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -44}, .size = {640, 42}}, 28, kPale);

    // Lives, clock and event count, top right.
    auto& right = ui::Panel(canvas, "StatusPanel",
                            {.anchor = {1, 1}, .pivot = {1, 1}, .position = {-24, -24}, .size = {300, 168}})
                      .object();
    ui::Node(right, "LivesContainer",
             {.anchor = {0, 1}, .pivot = {0, 1}, .position = {26, -20}, .size = {250, 40}});
    ui::Label(right, "TimeCaption", "时间",
              {.anchor = {0, 1}, .pivot = {0, 0.5f}, .position = {26, -90}, .size = {90, 36}}, 24, kPale);
    auto& clock = ui::Label(right, "GameTimeText", "00:00",
                            {.anchor = {1, 1}, .pivot = {1, 0.5f}, .position = {-26, -90}, .size = {150, 40}},
                            32, kGold);
    clock.alignment = rt::TextAlignment::MiddleRight;
    ui::Label(right, "EventCaption", "事件",
              {.anchor = {0, 1}, .pivot = {0, 0.5f}, .position = {26, -134}, .size = {90, 36}}, 24, kPale);
    auto& events = ui::Label(
        right, "EventCountText", "0",
        {.anchor = {1, 1}, .pivot = {1, 0.5f}, .position = {-26, -134}, .size = {150, 40}}, 32, kGold);
    events.alignment = rt::TextAlignment::MiddleRight;
}

void BuildEventDisplay(rt::SceneObject& canvas, LevelHud& hud) {
    // Below the satiety gauge: the name, then the picture as a medal between the
    // two time bars, with the seconds left written across it.
    auto& box =
        ui::Node(canvas, "EventDisplay",
                 {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -140}, .size = {900, 250}});
    hud.eventName = &ui::Label(
        box, "EventNameText", "",
        {.anchor = {0.5f, 1}, .pivot = {0.5f, 0.5f}, .position = {0, -42}, .size = {800, 84}}, 66, kGold);
    auto& bars =
        ui::Node(box, "TimeBar",
                 {.anchor = {0.5f, 1}, .pivot = {0.5f, 0.5f}, .position = {0, -150}, .size = {900, 40}});
    hud.timeBar = &bars;
    // Bright, fuse-like bars: each fill hugs the picture and burns down towards it.
    auto timeBar = [&bars](const std::string& name, bool left) -> rt::Slider& {
        auto& bar = ui::Bar(bars, name,
                            {.anchor = {0.5f, 0.5f},
                             .pivot = {left ? 1.0f : 0.0f, 0.5f},
                             .position = {left ? -100.0f : 100.0f, 0},
                             .size = {330, 30}},
                            rt::Color::White());
        if (auto* fill = bar.fillRect ? bar.fillRect->GetComponent<rt::Image>() : nullptr)
            fill->sprite = GameArt::Sprite("button_orange");
        bar.direction = left ? rt::SliderDirection::RightToLeft : rt::SliderDirection::LeftToRight;
        return bar;
    };
    hud.bar1 = &timeBar("EventTimeBar1", true);
    hud.bar2 = &timeBar("EventTimeBar2", false);
    // Shown at 0.6 of this size once popped in.
    auto& image =
        ui::Picture(box, "EventImage", "event_badge",
                    {.anchor = {0.5f, 1}, .pivot = {0.5f, 0.5f}, .position = {0, -150}, .size = {230, 230}});
    hud.eventImage = &image;
    hud.eventTimer = &ui::Label(
        box, "EventTimerText", "",
        {.anchor = {0.5f, 1}, .pivot = {0.5f, 0.5f}, .position = {0, -152}, .size = {260, 56}}, 40, kPale);
    hud.eventTimer->outlineWidth = 4;
}

void BuildPanels(rt::SceneObject& canvas, LevelHud& hud) {
    const Place b1{.anchor = {0.5f, 1}, .pivot = {0.5f, 0.5f}, .position = {0, -170}, .size = {380, 84}};
    const Place b2{.anchor = {0.5f, 1}, .pivot = {0.5f, 0.5f}, .position = {0, -270}, .size = {380, 84}};
    const Place b3{.anchor = {0.5f, 1}, .pivot = {0.5f, 0.5f}, .position = {0, -370}, .size = {380, 84}};

    auto& pause = ui::Modal(canvas, "PausePanel", "暂停", 650);
    auto& pauseBox = *pause.FindChild("PausePanelBox");
    hud.resume = &ui::TextButton(pauseBox, "ContinueButton", "继续", b1, "button_green");
    hud.pauseRestart = &ui::TextButton(pauseBox, "PauseRestartButton", "重新开始", b2, "button_blue");
    hud.pauseBack = &ui::TextButton(pauseBox, "PauseBackButton", "选择关卡", b3, "button_grey");
    VolumeControlsBuilder::Build(
        pauseBox, {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -430}, .size = {540, 190}});
    pause.SetActive(false);
    hud.pausePanel = &pause;

    auto& over = ui::Modal(canvas, "GameOverPanel", "游戏结束", 360);
    auto& overBox = *over.FindChild("GameOverPanelBox");
    ui::Label(overBox, "GameOverHint", "被大鱼吃掉了！",
              {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -110}, .size = {560, 50}}, 30, kPale,
              false);
    hud.overRestart = &ui::TextButton(
        overBox, "RestartButton", "重新开始",
        {.anchor = {0.5f, 1}, .pivot = {0.5f, 0.5f}, .position = {0, -200}, .size = {380, 84}},
        "button_orange");
    hud.overBack = &ui::TextButton(
        overBox, "BackButton", "选择关卡",
        {.anchor = {0.5f, 1}, .pivot = {0.5f, 0.5f}, .position = {0, -298}, .size = {380, 84}},
        "button_grey");
    over.SetActive(false);
    hud.gameOverPanel = &over;

    auto& complete = ui::Modal(canvas, "LevelCompletePanel", "关卡完成！", 440);
    auto& completeBox = *complete.FindChild("LevelCompletePanelBox");
    hud.next = &ui::TextButton(completeBox, "NextLevelButton", "下一关", b1, "button_green");
    hud.completeRestart =
        &ui::TextButton(completeBox, "CompleteRestartButton", "再玩一次", b2, "button_blue");
    hud.completeBack = &ui::TextButton(completeBox, "CompleteBackButton", "选择关卡", b3, "button_grey");
    complete.SetActive(false);
    hud.completePanel = &complete;
}

void BuildTouchControls(rt::SceneObject& canvas, LevelHud& hud) {
    auto& base =
        ui::Picture(canvas, "Joystick", "disc",
                    {.anchor = {0, 0}, .pivot = {0.5f, 0.5f}, .position = {230, 230}, .size = {300, 300}});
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
    fast.raycastTarget = true;
    ui::Label(fast.object(), "HighSpeedLabel", "冲刺",
              {.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {0, 0}, .size = {200, 60}}, 40);
    fast.object().AddComponent<rt::HoldButton>();
    hud.highSpeed = &fast.object();

    auto& shoot =
        ui::Picture(canvas, "ShootButton", "disc",
                    {.anchor = {1, 0}, .pivot = {0.5f, 0.5f}, .position = {-440, 150}, .size = {170, 170}},
                    {1, 0.45f, 0.45f, 1});
    shoot.raycastTarget = true;
    ui::Label(shoot.object(), "ShootLabel", "射击",
              {.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {0, 0}, .size = {160, 50}}, 34);
    shoot.object().AddComponent<rt::Button>();
    shoot.object().SetActive(false);
    hud.shoot = &shoot.object();
}

} // namespace

void LevelHudBuilder::Build(LevelContext& level) {
    LevelHud& hud = level.hud;
    auto& canvas = ui::ScreenCanvas(level.scene, "Canvas", 0);
    hud.canvas = &canvas;
    BuildTopBar(canvas, level.plan, hud);
    BuildEventDisplay(canvas, hud);
    if (level.touch)
        BuildTouchControls(canvas, hud);
    BuildPanels(canvas, hud);
    // The enter fade lifts the canvas that holds the title above its mask: the title
    // gets a canvas of its own, so the HUD and its panels stay under the mask.
    auto& titleCanvas = ui::ScreenCanvas(level.scene, "TransitionTextCanvas", 0);
    auto& title = ui::Label(
        titleCanvas, "TransitionText", level.plan.title,
        {.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {0, 0}, .size = {1200, 140}}, 96, kGold);
    title.object().SetActive(false);
    hud.transitionText = &title;
}

} // namespace game
