#include "Content/Scenes/LevelBuilder.h"

#include "Content/Art/GameArt.h"
#include "Content/ControlSettings.h"
#include "Content/GameTemplates.h"
#include "Content/Scenes/EventEffectsBuilder.h"
#include "Content/Sounds/GameSounds.h"
#include "Content/UiKit.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/ResourceStore.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Render/Camera.h"
#include "Runtime/Render/Sprite.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "Runtime/UI/Button.h"
#include "Runtime/UI/HoldButton.h"
#include "Runtime/UI/Image.h"
#include "Runtime/UI/Joystick.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/Slider.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/CameraController.h"
#include "Script/Event/EventManager.h"
#include "Script/Event/FishDisguiseManager.h"
#include "Script/Event/UIManager.h"
#include "Script/Fish/FishSpawner.h"
#include "Script/Fish/InitialFishSpawner.h"
#include "Script/FloatingText/FloatingTextManager.h"
#include "Script/FloatingText/FloatingTextStyle.h"
#include "Script/GameManager.h"
#include "Script/LevelControl/LevelCompletionManager.h"
#include "Script/Player/PlayerController.h"
#include "Script/Player/PlayerShoot.h"
#include "Script/SceneTransitionManager.h"
#include "Script/ScoreManager.h"
#include "Script/Tutorial/StartGatePanel.h"

#include <algorithm>

namespace game {

namespace {

using ui::Place;

const rt::Color kGold{1, 0.85f, 0.3f, 1};
const rt::Color kPale{0.85f, 0.95f, 1, 1};
// Water shown beyond the player's bounds, so the fish never touches the picture's edge.
constexpr float kFieldMargin = 2.5f;

struct Hud {
    rt::Ref<rt::SceneObject> canvas;
    rt::Ref<rt::TextLabel> targetScoreText;
    rt::Ref<rt::TextLabel> eventName, eventTimer;
    rt::Ref<rt::Image> eventImage;
    rt::Ref<rt::Slider> bar1, bar2;
    rt::Ref<rt::SceneObject> timeBar;
    rt::Ref<rt::SceneObject> pausePanel, gameOverPanel, completePanel;
    rt::Ref<rt::Button> resume, pauseRestart, pauseBack, overRestart, overBack, next, completeRestart,
        completeBack;
    rt::Ref<rt::Joystick> joystick;
    rt::Ref<rt::SceneObject> highSpeed, shoot;
    rt::Ref<rt::TextLabel> transitionText;
};

void BuildTopBar(rt::SceneObject& canvas, const LevelPlan& plan, Hud& hud) {
    // Score and level, top left.
    auto& left = ui::Panel(canvas, "ScorePanel", {{0, 1}, {0, 1}, {24, -24}, {470, 168}}).object();
    ui::Label(left, "ScoreCaption", "分数", {{0, 1}, {0, 0.5f}, {28, -40}, {120, 44}}, 30, kPale);
    auto& score = ui::Label(left, "ScoreText", "0", {{0, 1}, {0, 0.5f}, {120, -40}, {200, 56}}, 44, kGold);
    score.alignment = rt::TextAlignment::MiddleLeft;
    ui::Label(left, "TargetCaption", "目标", {{1, 1}, {1, 0.5f}, {-110, -40}, {90, 40}}, 24, kPale);
    auto& target = ui::Label(left, "TargetScoreText", std::to_string(plan.targetScore),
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

void BuildEventDisplay(rt::SceneObject& canvas, Hud& hud) {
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

rt::SceneObject& Modal(rt::SceneObject& canvas, const std::string& name, const std::string& title,
                       float height) {
    auto& root = ui::Stretch(canvas, name);
    ui::Dim(root, name + "Dim", 0.55f);
    auto& panel = ui::Panel(root, name + "Box", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {620, height}}).object();
    ui::Label(panel, name + "Title", title, {{0.5f, 1}, {0.5f, 1}, {0, -34}, {560, 80}}, 56, kGold);
    return root;
}

void BuildPanels(rt::SceneObject& canvas, Hud& hud) {
    const Place b1{{0.5f, 1}, {0.5f, 0.5f}, {0, -170}, {380, 84}};
    const Place b2{{0.5f, 1}, {0.5f, 0.5f}, {0, -270}, {380, 84}};
    const Place b3{{0.5f, 1}, {0.5f, 0.5f}, {0, -370}, {380, 84}};

    auto& pause = Modal(canvas, "PausePanel", "暂停", 440);
    auto& pauseBox = *pause.FindChild("PausePanelBox");
    hud.resume = &ui::TextButton(pauseBox, "ContinueButton", "继续", b1, "button_green");
    hud.pauseRestart = &ui::TextButton(pauseBox, "PauseRestartButton", "重新开始", b2, "button_blue");
    hud.pauseBack = &ui::TextButton(pauseBox, "PauseBackButton", "选择关卡", b3, "button_grey");
    pause.SetActive(false);
    hud.pausePanel = &pause;

    auto& over = Modal(canvas, "GameOverPanel", "游戏结束", 360);
    auto& overBox = *over.FindChild("GameOverPanelBox");
    ui::Label(overBox, "GameOverHint", "被大鱼吃掉了！", {{0.5f, 1}, {0.5f, 1}, {0, -110}, {560, 50}}, 30,
              kPale, false);
    hud.overRestart = &ui::TextButton(overBox, "RestartButton", "重新开始",
                                      {{0.5f, 1}, {0.5f, 0.5f}, {0, -200}, {380, 84}}, "button_orange");
    hud.overBack = &ui::TextButton(overBox, "BackButton", "选择关卡",
                                   {{0.5f, 1}, {0.5f, 0.5f}, {0, -298}, {380, 84}}, "button_grey");
    over.SetActive(false);
    hud.gameOverPanel = &over;

    auto& complete = Modal(canvas, "LevelCompletePanel", "关卡完成！", 440);
    auto& completeBox = *complete.FindChild("LevelCompletePanelBox");
    hud.next = &ui::TextButton(completeBox, "NextLevelButton", "下一关", b1, "button_green");
    hud.completeRestart =
        &ui::TextButton(completeBox, "CompleteRestartButton", "再玩一次", b2, "button_blue");
    hud.completeBack = &ui::TextButton(completeBox, "CompleteBackButton", "选择关卡", b3, "button_grey");
    complete.SetActive(false);
    hud.completePanel = &complete;
}

void BuildStartGate(rt::SceneObject& canvas, const LevelPlan& plan) {
    auto& gate = Modal(canvas, "StartPanel", plan.title, 520);
    auto& box = *gate.FindChild("StartPanelBox");
    ui::Label(box, "StartHint1", "吃掉比你小（或一样大）的鱼，长大升级",
              {{0.5f, 1}, {0.5f, 1}, {0, -130}, {580, 44}}, 28, kPale, false);
    ui::Label(box, "StartHint2", "躲开更大的鱼 · 吃饱会触发事件",
              {{0.5f, 1}, {0.5f, 1}, {0, -180}, {580, 44}}, 28, kPale, false);
    ui::Label(box, "StartHint3", "鼠标/手指引导方向 · M 切换键盘 · Esc 暂停",
              {{0.5f, 1}, {0.5f, 1}, {0, -230}, {580, 40}}, 24, {0.7f, 0.85f, 1, 0.9f}, false);
    auto& start = ui::TextButton(box, "StartButton", "开始游戏",
                                 {{0.5f, 0}, {0.5f, 0.5f}, {0, 90}, {400, 96}}, "button_orange");
    auto& panel = gate.AddComponent<StartGatePanel>();
    panel.startButton = &start;
}

void BuildTouchControls(rt::SceneObject& canvas, Hud& hud) {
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

Hud BuildHud(rt::Scene& scene, const LevelPlan& plan, bool touch) {
    Hud hud;
    auto& canvas = ui::ScreenCanvas(scene, "Canvas", 0);
    hud.canvas = &canvas;
    BuildTopBar(canvas, plan, hud);
    BuildEventDisplay(canvas, hud);
    if (touch)
        BuildTouchControls(canvas, hud);
    BuildPanels(canvas, hud);
    BuildStartGate(canvas, plan);
    auto& title = ui::Label(canvas, "TransitionText", plan.title,
                            {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1200, 140}}, 96, kGold);
    title.object().SetActive(false);
    hud.transitionText = &title;
    return hud;
}

rt::TemplateRef Template(const std::string& name) { return rt::ResourceStore::Instance().FindTemplate(name); }

void BuildSpawners(rt::Scene& scene, const LevelPlan& plan) {
    auto& initialObject = scene.CreateObject("InitialFishSpawner");
    auto& initial = initialObject.AddComponent<InitialFishSpawner>();
    initial.xRange = {-plan.halfWidth + kWorldUnit, plan.halfWidth - kWorldUnit};
    initial.yRange = {-plan.halfHeight + 1.5f, plan.halfHeight - 1.5f};
    initial.spawnCountRange = {plan.initialMin, plan.initialMax};
    for (int level : plan.initialKinds) {
        const FishKind& k = GameTemplates::Kind(level);
        initial.fishConfigs.push_back({Template(k.templateName), k.size, k.speed, k.score});
    }
    for (bool left : {true, false}) {
        auto& o = scene.CreateObject(left ? "LeftFishSpawner" : "RightFishSpawner");
        auto& spawner = o.AddComponent<FishSpawner>();
        spawner.isLeftSpawner = left;
        spawner.spawnLineX = left ? -plan.halfWidth - kFieldMargin : plan.halfWidth + kFieldMargin;
        spawner.spawnLineY = 0;
        spawner.spawnLineLength = plan.halfHeight * 2 - 2;
        spawner.spawnInterval = plan.spawnInterval;
        spawner.startTime = left ? 0.0f : plan.spawnInterval * 0.5f;
        for (const SpawnKind& s : plan.streamKinds) {
            const FishKind& k = GameTemplates::Kind(s.fishLevel);
            spawner.fishConfigs.push_back(
                {Template(k.templateName), k.size, k.speed, k.score, s.requiredLevel});
        }
    }
}

} // namespace

void LevelBuilder::Build(rt::Scene& scene, const LevelPlan& plan) {
    const ControlMode mode = ControlSettings::Current();
    const bool touch = mode == ControlMode::Joystick;

    // Camera and the water behind everything.
    auto& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag(rt::Camera::kMainTag);
    cameraObject.transform().SetPosition(rt::Vec3{0, 0, -10});
    auto& camera = cameraObject.AddComponent<rt::Camera>();
    camera.orthographicSize = plan.halfHeight + 1;
    camera.backgroundColor = rt::Color::FromHex(0x062046);

    auto& background = scene.CreateObject("Background");
    auto& bg = background.AddComponent<rt::SpriteRenderer>();
    bg.sprite = GameArt::Sprite(plan.background);
    bg.SetSortingLayer("Background");
    // The camera shows the field and its margin (where fish come in), which the
    // background covers; it is at least one view.
    const float viewHalfWidth = camera.orthographicSize * 16.0f / 9.0f;
    const rt::Vec2 seen{std::max(plan.halfWidth + kFieldMargin, viewHalfWidth), camera.orthographicSize};
    if (bg.sprite) {
        const rt::Vec2 size = bg.sprite->worldSize();
        float scale = std::max((seen.y * 2 + 1) / size.y, (seen.x * 2 + 1) / size.x);
        background.transform().SetLocalScale({scale, scale, 1});
    }

    // The persistent keepers (a later scene's copies remove themselves).
    scene.CreateObject("ScoreManager").AddComponent<ScoreManager>();
    auto& uiManager = scene.CreateObject("UIManager").AddComponent<UIManager>();
    uiManager.maxLivesDisplay = 3;

    // The player.
    rt::SceneObject* playerObject = rt::Instantiate("Player", {0, 0, 0});
    PlayerController* player = playerObject ? playerObject->GetComponent<PlayerController>() : nullptr;

    cameraObject.AddConfigured<CameraController>([&](CameraController& c) {
        c.target = playerObject;
        c.followSpeed = plan.cameraFollowSpeed;
        c.ignoreYAxis = !plan.cameraFollowsHeight;
        c.SetDeadZone(true, plan.deadZoneWidth, plan.deadZoneHeight);
        c.SetBoundaries(-seen.x, seen.x, -seen.y, seen.y);
    });

    Hud hud = BuildHud(scene, plan, touch);

    if (player) {
        player->fishPerLevel = plan.fishPerLevel;
        player->useMovementBounds = true;
        player->minX = -plan.halfWidth;
        player->maxX = plan.halfWidth;
        player->minY = -plan.halfHeight;
        player->maxY = plan.halfHeight;
        player->useJoystickControl = touch;
        player->useMouseControl = mode == ControlMode::Pointer;
        if (touch) {
            player->fixedJoystick = hud.joystick;
            player->highSpeedButton = hud.highSpeed;
            if (auto* hold = hud.highSpeed ? hud.highSpeed->GetComponent<rt::HoldButton>() : nullptr) {
                hold->onPressed.Connect(*player, [p = rt::Ref<PlayerController>(player)] {
                    if (p)
                        p->OnHighSpeedButtonDown();
                });
                hold->onReleased.Connect(*player, [p = rt::Ref<PlayerController>(player)] {
                    if (p)
                        p->OnHighSpeedButtonUp();
                });
            }
            if (auto* shoot = player->GetComponent<PlayerShoot>()) {
                shoot->shootingButton = hud.shoot;
                if (auto* button = hud.shoot ? hud.shoot->GetComponent<rt::Button>() : nullptr)
                    button->onClick.Connect(*shoot, [s = rt::Ref<PlayerShoot>(shoot)] {
                        if (s)
                            s->OnShootButtonPressed();
                    });
            }
        }
    }

    // The referee and the level's managers.
    auto& systems = scene.CreateObject("GameSystems");
    auto& game = systems.AddComponent<GameManager>();
    game.player = player;
    game.sizeIncreaseAmount = 0.0125f;
    game.eatFishSound = GameSounds::Get("eat");
    game.hitSound = GameSounds::Get("hit");
    game.levelUpSound = GameSounds::Get("levelup");
    game.gameOverSound = GameSounds::Get("gameover");
    game.pausePanel = hud.pausePanel;
    game.gameOverPanel = hud.gameOverPanel;
    game.continueButton = hud.resume;
    game.restartButton = hud.overRestart;
    game.restartButton2 = hud.pauseRestart;
    game.restartButton3 = hud.completeRestart;
    game.NextLevelButton = hud.next;
    game.BackToLevelSelectButton = hud.overBack;
    game.BackToLevelSelectButton2 = hud.pauseBack;
    game.BackToLevelSelectButton3 = hud.completeBack;

    auto& completion = systems.AddComponent<LevelCompletionManager>();
    completion.currentLevelNumber = plan.levelNumber;
    completion.targetScore = plan.targetScore;
    completion.targetScoreText = hud.targetScoreText;
    completion.levelCompletePanel = hud.completePanel;
    completion.levelCompleteSound = GameSounds::Get("success");

    systems.AddComponent<FishDisguiseManager>();
    auto& events = systems.AddComponent<EventManager>();
    events.TestMode = EventManager::testModeFromCommandLine;
    events.eventTriggerSound = GameSounds::Get("event");
    events.eventNameText = hud.eventName;
    events.eventTimerText = hud.eventTimer;
    events.eventImage = hud.eventImage;
    events.eventTimeBar1 = hud.bar1;
    events.eventTimeBar2 = hud.bar2;
    events.TimeBar = hud.timeBar;
    events.playerController = player;
    EventEffectsBuilder::Build(scene, plan, events);

    auto& texts = systems.AddComponent<FloatingTextManager>();
    texts.floatingTextPrefab = Template("FloatingText");
    texts.styleConfig =
        rt::ResourceStore::Instance().LoadAsset<FloatingTextStyle>(FloatingTextStyle::kAssetName);

    auto& transition = systems.AddComponent<SceneTransitionManager>();
    transition.transitionText = hud.transitionText;

    BuildSpawners(scene, plan);

    auto& music = scene.CreateObject("BGM Source");
    music.SetTag("BGM");
    auto& source = music.AddComponent<rt::AudioSource>();
    source.SetClip(GameSounds::Get("music_level"));
    source.loop = true;
    source.SetVolume(0.35f);
}

} // namespace game
