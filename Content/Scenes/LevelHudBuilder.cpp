#include "Content/Scenes/LevelHudBuilder.h"

#include "Content/Art/GameArt.h"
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
    auto& left = ui::Panel(canvas, "ScorePanel", {{0, 1}, {0, 1}, {24, -24}, {470, 168}}).object();
    ui::Label(left, "ScoreCaption", "分数", {{0, 1}, {0, 0.5f}, {28, -40}, {120, 44}}, 30, kPale);
    auto& score = ui::Label(left, "ScoreText", "0", {{0, 1}, {0, 0.5f}, {120, -40}, {200, 56}}, 44, kGold);
    score.alignment = rt::TextAlignment::MiddleLeft;
    ui::Label(left, "TargetCaption", "目标", {{1, 1}, {1, 0.5f}, {-110, -40}, {90, 40}}, 24, kPale);
    auto& target = ui::Label(left, "TargetScoreText", std::to_string(plan.rules.targetScore),
                             {{1, 1}, {1, 0.5f}, {-24, -40}, {100, 40}}, 26, kPale);
    target.alignment = rt::TextAlignment::MiddleRight;
    hud.targetScoreText = &target;
    ui::Label(left, "LevelCaption", "等级", {{0, 1}, {0, 0.5f}, {28, -98}, {120, 40}}, 28, kPale);
    auto& level = ui::Label(left, "LevelText", "1", {{0, 1}, {0, 0.5f}, {120, -98}, {80, 48}}, 38, kGold);
    level.alignment = rt::TextAlignment::MiddleLeft;
    ui::Bar(left, "LevelProgressSlider", {{0, 1}, {0, 0.5f}, {190, -98}, {250, 26}}, {0.4f, 0.85f, 1, 1});
    ui::Label(left, "LevelTitle", plan.title, {{0, 0}, {0, 0}, {28, 10}, {420, 34}}, 22,
              {0.7f, 0.85f, 1, 0.9f}, false)
        .alignment = rt::TextAlignment::MiddleLeft;

    // Satiety, top centre.
    auto& gauge = ui::Node(canvas, "SatietyGauge", {{0.5f, 1}, {0.5f, 1}, {0, -30}, {640, 90}});
    ui::Bar(gauge, "SatietySlider", {{0.5f, 1}, {0.5f, 1}, {0, 0}, {640, 40}}, {0.35f, 0.95f, 0.45f, 1});
    ui::Label(gauge, "SatietyText", "饱腹: 0/100", {{0.5f, 1}, {0.5f, 1}, {0, -44}, {640, 42}}, 28, kPale);

    // Lives, clock and event count, top right.
    auto& right = ui::Panel(canvas, "StatusPanel", {{1, 1}, {1, 1}, {-24, -24}, {300, 168}}).object();
    ui::Node(right, "LivesContainer", {{0, 1}, {0, 1}, {26, -20}, {250, 40}});
    ui::Label(right, "TimeCaption", "时间", {{0, 1}, {0, 0.5f}, {26, -90}, {90, 36}}, 24, kPale);
    auto& clock =
        ui::Label(right, "GameTimeText", "00:00", {{1, 1}, {1, 0.5f}, {-26, -90}, {150, 40}}, 32, kGold);
    clock.alignment = rt::TextAlignment::MiddleRight;
    ui::Label(right, "EventCaption", "事件", {{0, 1}, {0, 0.5f}, {26, -134}, {90, 36}}, 24, kPale);
    auto& events =
        ui::Label(right, "EventCountText", "0", {{1, 1}, {1, 0.5f}, {-26, -134}, {150, 40}}, 32, kGold);
    events.alignment = rt::TextAlignment::MiddleRight;
}

void BuildEventDisplay(rt::SceneObject& canvas, LevelHud& hud) {
    // Below the satiety gauge: the name, then the picture as a medal between the
    // two time bars, with the seconds left written across it.
    auto& box = ui::Node(canvas, "EventDisplay", {{0.5f, 1}, {0.5f, 1}, {0, -140}, {900, 250}});
    hud.eventName =
        &ui::Label(box, "EventNameText", "", {{0.5f, 1}, {0.5f, 0.5f}, {0, -42}, {800, 84}}, 66, kGold);
    auto& bars = ui::Node(box, "TimeBar", {{0.5f, 1}, {0.5f, 0.5f}, {0, -150}, {900, 40}});
    hud.timeBar = &bars;
    // Bright, fuse-like bars: each fill hugs the picture and burns down towards it.
    auto timeBar = [&bars](const std::string& name, bool left) -> rt::Slider& {
        auto& bar = ui::Bar(
            bars, name, {{0.5f, 0.5f}, {left ? 1.0f : 0.0f, 0.5f}, {left ? -100.0f : 100.0f, 0}, {330, 30}},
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
        ui::Picture(box, "EventImage", "event_badge", {{0.5f, 1}, {0.5f, 0.5f}, {0, -150}, {230, 230}});
    hud.eventImage = &image;
    hud.eventTimer =
        &ui::Label(box, "EventTimerText", "", {{0.5f, 1}, {0.5f, 0.5f}, {0, -152}, {260, 56}}, 40, kPale);
    hud.eventTimer->outlineWidth = 4;
}

void BuildPanels(rt::SceneObject& canvas, LevelHud& hud) {
    const Place b1{{0.5f, 1}, {0.5f, 0.5f}, {0, -170}, {380, 84}};
    const Place b2{{0.5f, 1}, {0.5f, 0.5f}, {0, -270}, {380, 84}};
    const Place b3{{0.5f, 1}, {0.5f, 0.5f}, {0, -370}, {380, 84}};

    auto& pause = ui::Modal(canvas, "PausePanel", "暂停", 440);
    auto& pauseBox = *pause.FindChild("PausePanelBox");
    hud.resume = &ui::TextButton(pauseBox, "ContinueButton", "继续", b1, "button_green");
    hud.pauseRestart = &ui::TextButton(pauseBox, "PauseRestartButton", "重新开始", b2, "button_blue");
    hud.pauseBack = &ui::TextButton(pauseBox, "PauseBackButton", "选择关卡", b3, "button_grey");
    pause.SetActive(false);
    hud.pausePanel = &pause;

    auto& over = ui::Modal(canvas, "GameOverPanel", "游戏结束", 360);
    auto& overBox = *over.FindChild("GameOverPanelBox");
    ui::Label(overBox, "GameOverHint", "被大鱼吃掉了！", {{0.5f, 1}, {0.5f, 1}, {0, -110}, {560, 50}}, 30,
              kPale, false);
    hud.overRestart = &ui::TextButton(overBox, "RestartButton", "重新开始",
                                      {{0.5f, 1}, {0.5f, 0.5f}, {0, -200}, {380, 84}}, "button_orange");
    hud.overBack = &ui::TextButton(overBox, "BackButton", "选择关卡",
                                   {{0.5f, 1}, {0.5f, 0.5f}, {0, -298}, {380, 84}}, "button_grey");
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
    auto& base = ui::Picture(canvas, "Joystick", "disc", {{0, 0}, {0.5f, 0.5f}, {230, 230}, {300, 300}});
    base.raycastTarget = true;
    auto& knob = ui::Picture(base.object(), "JoystickHandle", "knob",
                             {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {130, 130}});
    auto& stick = base.object().AddComponent<rt::Joystick>();
    stick.handle = &knob.rectTransform();
    hud.joystick = &stick;

    auto& fast = ui::Picture(canvas, "HighSpeedButton", "disc",
                             {{1, 0}, {0.5f, 0.5f}, {-200, 200}, {210, 210}}, {1, 0.75f, 0.35f, 1});
    fast.raycastTarget = true;
    ui::Label(fast.object(), "HighSpeedLabel", "冲刺", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 60}}, 40);
    fast.object().AddComponent<rt::HoldButton>();
    hud.highSpeed = &fast.object();

    auto& shoot = ui::Picture(canvas, "ShootButton", "disc", {{1, 0}, {0.5f, 0.5f}, {-440, 150}, {170, 170}},
                              {1, 0.45f, 0.45f, 1});
    shoot.raycastTarget = true;
    ui::Label(shoot.object(), "ShootLabel", "射击", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {160, 50}}, 34);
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
    auto& title = ui::Label(canvas, "TransitionText", level.plan.title,
                            {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1200, 140}}, 96, kGold);
    title.object().SetActive(false);
    hud.transitionText = &title;
}

} // namespace game
