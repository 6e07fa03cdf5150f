/*
 * Creates the player at the field's centre and passes the plan's numbers to it and to the two
 * camera components. The HUD, the camera, the seen half size and the control mode must already be
 * in the LevelContext, because Build reads them. It writes the player back there for later
 * builders such as LevelOptionsBuilder. Touch wiring happens only in touch levels.
 */
#include "Content/Scenes/LevelPlayerBuilder.h"

#include "Content/WorldScale.h"
#include "Runtime/Core/ResourceStore.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/UI/Button.h"
#include "Runtime/UI/HoldButton.h"
#include "Runtime/UI/Joystick.h"
#include "Script/CameraController.h"
#include "Script/PlayAreaView.h"
#include "Script/Player/ControlModeKeeper.h"
#include "Script/Player/PlayerController.h"
#include "Script/Player/PlayerShoot.h"

namespace game {

namespace {

// The on-screen stick, sprint and shoot buttons of the HUD drive the player.
void WireTouchControls(PlayerController& player, const LevelHud& hud) {
    player.fixedJoystick = hud.joystick;
    player.highSpeedButton = hud.highSpeed;
    // A HUD without the sprint object, or one lacking a HoldButton, gives null here and leaves
    // sprint unwired. The callbacks hold a Ref and test it, so a press after the player is gone
    // does nothing.
    if (auto* hold = hud.highSpeed ? hud.highSpeed->GetComponent<rt::HoldButton>() : nullptr) {
        hold->onPressed.Connect(player, [p = rt::Ref<PlayerController>(&player)] {
            if (p)
                p->OnHighSpeedButtonDown();
        });
        hold->onReleased.Connect(player, [p = rt::Ref<PlayerController>(&player)] {
            if (p)
                p->OnHighSpeedButtonUp();
        });
    }
    // Shooting is wired only when the player object carries a PlayerShoot, which is also the owner
    // passed to the connection.
    if (auto* shoot = player.GetComponent<PlayerShoot>()) {
        shoot->shootingButton = hud.shoot;
        if (auto* button = hud.shoot ? hud.shoot->GetComponent<rt::Button>() : nullptr)
            button->onClick.Connect(*shoot, [s = rt::Ref<PlayerShoot>(shoot)] {
                if (s)
                    s->OnShootButtonPressed();
            });
    }
}

} // namespace

void LevelPlayerBuilder::Build(LevelContext& level) {
    const LevelPlan& plan = level.plan;
    rt::SceneObject* playerObject = rt::Instantiate("Player", {0, 0, 0});
    PlayerController* player = playerObject ? playerObject->GetComponent<PlayerController>() : nullptr;
    // Both are stored even when null, so later builders can test them.
    level.playerObject = playerObject;
    level.player = player;

    if (rt::SceneObject* camera = level.camera.get()) {
        const rt::Vec2 seen = level.seenHalfSize;
        camera->AddConfigured<CameraController>([&](CameraController& c) {
            c.target = playerObject;
            c.followSpeed = plan.view.cameraFollowSpeed;
            // The plan's flag is the opposite of the controller's: the default,
            // cameraFollowsHeight false, turns the vertical follow off.
            c.ignoreYAxis = !plan.view.cameraFollowsHeight;
            c.SetDeadZone(true, plan.view.deadZoneWidth, plan.view.deadZoneHeight);
            // The limits are symmetrical about the origin, where the player starts. They come from
            // the seen half size, not from the field's size.
            c.SetBoundaries(-seen.x, seen.x, -seen.y, seen.y);
        });
    }
    // The camera follow above is set up even without a player; everything below needs one.
    if (!player)
        return;
    player->fishPerLevel = plan.player.fishPerLevel;
    player->useMovementBounds = true;
    // The plan keeps half sizes, so a half width of 28 becomes bounds from -28 to 28 about the
    // origin.
    player->minX = -plan.field.halfWidth;
    player->maxX = plan.field.halfWidth;
    player->minY = -plan.field.halfHeight;
    player->maxY = plan.field.halfHeight;
    player->useJoystickControl = level.touch;
    player->useMouseControl = level.mode == ControlMode::Pointer;
    if (level.touch)
        WireTouchControls(*player, level.hud);

    // The M key's choice survives a restart, and the pause panel names the mode.
    auto& keeper = playerObject->AddComponent<ControlModeKeeper>();
    keeper.player = player;
    keeper.label = level.hud.controlModeText;

    // The view fits the field between the HUD's bands (after the camera's follow,
    // which is on the same object and made first).
    if (rt::SceneObject* camera = level.camera.get()) {
        auto& fit = camera->AddComponent<PlayAreaView>();
        fit.topBand = level.hud.topBand;
        fit.bottomBand = level.hud.bottomBand;
        fit.fieldHalfWidth = plan.field.halfWidth;
        fit.fieldHalfHeight = plan.field.halfHeight;
        // The same half width that limits the camera's follow above also caps this fit.
        fit.maxHalfWidth = level.seenHalfSize.x;
        fit.bodyHalfHeight = 0.35f * kWorldUnit; // the level-3 and -4 fish are 5 units at scale 1
        fit.player = player;
    }
}

} // namespace game
