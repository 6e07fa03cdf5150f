#pragma once
// What the builders of one level scene share while they run, in build order: the
// plan and control mode first, then what each builder has made for the next ones.
#include "Content/ControlSettings.h"
#include "Content/LaunchOptions.h"
#include "Content/Scenes/LevelPlan.h"
#include "Runtime/Core/Handle.h"
#include "Runtime/Core/Math.h"

#include <vector>

namespace rt {
class Scene;
class SceneObject;
class TextLabel;
class Image;
class Slider;
class Button;
class Joystick;
class RectTransform;
} // namespace rt

namespace game {

class PlayerController;

// Water shown beyond the player's bounds, so the fish never touches the picture's
// edge; the spawners stand in it.
inline constexpr float kFieldMargin = 2.5f;

// The HUD's parts that the managers are wired to.
struct LevelHud {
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
    rt::Ref<rt::Button> pause; // touch mode only
    rt::Ref<rt::SceneObject> highSpeed, shoot;
    rt::Ref<rt::TextLabel> transitionText;
    rt::Ref<rt::TextLabel> controlModeText; // the pause panel's line naming the steering
    rt::Ref<rt::TextLabel> gameOverHint;    // the game-over panel's line naming the cause
    rt::Ref<rt::SceneObject> floatingTextCanvas;
    // What bounds the play area: the panels along the top, the touch controls along
    // the bottom.
    std::vector<rt::Ref<rt::RectTransform>> topBand, bottomBand;
};

struct LevelContext {
    LevelContext(rt::Scene& s, const LevelPlan& p, const LaunchOptions& o)
        : scene(s), plan(p), options(o), field(p.field) {}

    rt::Scene& scene;
    const LevelPlan& plan;
    const LaunchOptions& options;
    ControlMode mode = ControlMode::Pointer;
    bool touch = false; // joystick mode: the on-screen controls are built
    // The playing field as fitted to the screen (the player builder sets its height
    // from the view); the plan's field is what the level was laid out for.
    FieldPlan field;

    // Camera and background.
    rt::Ref<rt::SceneObject> camera;
    rt::Vec2 seenHalfSize; // the part of the world the camera may show, around the origin
    // HUD.
    LevelHud hud;
    // Player.
    rt::Ref<rt::SceneObject> playerObject;
    rt::Ref<PlayerController> player;
    // The object that holds the referee and the level's managers.
    rt::Ref<rt::SceneObject> systems;
};

} // namespace game
