#include "Content/Scenes/LevelPlayerBuilder.h"

#include "Content/WorldScale.h"
#include "Runtime/Core/ResourceStore.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Render/Camera.h"
#include "Runtime/Render/Sprite.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "Runtime/UI/Button.h"
#include "Runtime/UI/HoldButton.h"
#include "Runtime/UI/Joystick.h"
#include "Runtime/UI/OrientationLayout.h"
#include "Script/CameraController.h"
#include "Script/PlayAreaView.h"
#include "Script/Player/ControlModeKeeper.h"
#include "Script/Player/PlayerController.h"
#include "Script/Player/PlayerShoot.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// The shares of the screen's height the HUD takes: its panels along the top, and
// upright on a phone the touch controls along the bottom.
constexpr float kSidewaysTopShare = 0.18f;
constexpr float kUprightTopShare = 0.16f;
constexpr float kUprightTouchShare = 0.2f;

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
    level.playerObject = playerObject;
    level.player = player;

    if (rt::SceneObject* camera = level.camera.get()) {
        const rt::Vec2 seen = level.seenHalfSize;
        camera->AddConfigured<CameraController>([&](CameraController& c) {
            c.target = playerObject;
            c.followSpeed = plan.view.cameraFollowSpeed;
            c.ignoreYAxis = !plan.view.cameraFollowsHeight;
            c.SetDeadZone(true, plan.view.deadZoneWidth, plan.view.deadZoneHeight);
            c.SetBoundaries(-seen.x, seen.x, -seen.y, seen.y);
        });
    }
    // The view fits the field between the HUD's bands (after the camera's follow,
    // which is on the same object and made first); with a set width across the
    // shorter side, the field's height is the water that view shows.
    if (rt::SceneObject* camera = level.camera.get()) {
        auto& fit = camera->AddComponent<PlayAreaView>();
        fit.topBand = level.hud.topBand;
        fit.bottomBand = level.hud.bottomBand;
        fit.fieldHalfWidth = plan.field.halfWidth;
        fit.fieldHalfHeight = plan.field.halfHeight;
        fit.maxHalfWidth = level.seenHalfSize.x;
        fit.bodyHalfHeight = 0.35f * kWorldUnit; // the level-3 and -4 fish are 5 units at scale 1
        fit.shorterSide = plan.view.shorterSide;
        fit.player = player;
        const auto* view = camera->GetComponent<rt::Camera>();
        if (fit.shorterSide > 0 && view) {
            // The HUD is laid out only once the scene runs: its bands' usual shares
            // (the view keeps the player out from under them whatever they become).
            const bool upright = rt::OrientationLayout::IsPortrait();
            const float top = upright ? kUprightTopShare : kSidewaysTopShare;
            const float bottom = upright && level.touch ? kUprightTouchShare : 0.0f;
            const PlayAreaView::Fit f = fit.FitFor(top, bottom, view->aspect());
            float most = plan.view.maxFieldHalfHeight;
            // A picture drawn at its own size (the puzzle cuts its pieces from it) stays
            // so: the field then ends a little inside it.
            rt::SceneObject* bg = level.scene.FindObject("Background");
            const auto* art = bg ? bg->GetComponent<rt::SpriteRenderer>() : nullptr;
            const bool ownSize = bg && std::fabs(bg->transform().localScale().x - 1) < 1e-3f;
            if (art && art->sprite && ownSize)
                most = std::min(most, art->sprite->worldSize().y / 2 - 1.5f);
            level.field.halfHeight = std::clamp((f.freeTop - f.freeBottom) / 2 - fit.margin,
                                                std::min(plan.view.minFieldHalfHeight, most), most);
            fit.fieldHalfHeight = level.field.halfHeight;
            // A field taller than the view was built for: the picture grows to cover it.
            if (art && art->sprite && !ownSize && level.field.halfHeight + 1 > level.seenHalfSize.y) {
                const rt::Vec2 size = art->sprite->worldSize();
                const float scale = std::max((level.field.halfHeight * 2 + 3) / size.y,
                                             (level.seenHalfSize.x * 2 + 1) / size.x);
                bg->transform().SetLocalScale({scale, scale, 1});
            }
        }
    }
    if (!player)
        return;
    player->fishPerLevel = plan.player.fishPerLevel;
    player->useMovementBounds = true;
    player->minX = -level.field.halfWidth;
    player->maxX = level.field.halfWidth;
    player->minY = -level.field.halfHeight;
    player->maxY = level.field.halfHeight;
    player->useJoystickControl = level.touch;
    player->useMouseControl = level.mode == ControlMode::Pointer;
    if (level.touch)
        WireTouchControls(*player, level.hud);

    // The M key's choice survives a restart, and the pause panel names the mode.
    auto& keeper = playerObject->AddComponent<ControlModeKeeper>();
    keeper.player = player;
    keeper.label = level.hud.controlModeText;
}

} // namespace game
