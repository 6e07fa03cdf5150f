/*
 * Provides what the menu scenes have in common: camera and backdrop, decorative fish, and the
 * object that carries the scene's managers. The menu and the level select call these steps in the
 * same order and then add their own canvas. The steps share nothing but the scene, though the fish
 * are placed to suit the camera size Backdrop sets.
 */
#include "Content/Scenes/MenuSceneBase.h"

#include "Content/Art/GameArt.h"
#include "Content/Scenes/SceneView.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Render/Camera.h"
#include "Runtime/Render/Sprite.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "Script/LevelControl/SceneTypeManager.h"
#include "Script/SceneTransitionManager.h"

namespace game {

void MenuSceneBase::Backdrop(rt::Scene& scene, const std::string& art) {
    auto& camera = SceneView::AddCamera(scene, 5, rt::Color::FromHex(0x062046));
    auto& bg = SceneView::AddBackground(scene, art);
    // The picture (3.2 views wide at 16:9) covers the view's height with a margin;
    // wider screens still see picture at the sides.
    if (bg.sprite) {
        // The size is half the view's height, so 5 gives 10.4 units to cover; a picture 8 units
        // tall is scaled by 1.3. One factor for both axes keeps its proportions.
        float scale = (camera.orthographicSize * 2 + 0.4f) / bg.sprite->worldSize().y;
        bg.object().transform().SetLocalScale({scale, scale, 1});
    }
}

// At 16:9 the view reaches about 8.9 units to each side, so fish 5.9 to 7.2 from the centre leave
// the middle free for the buttons.
void MenuSceneBase::SideFish(rt::Scene& scene) {
    const struct {
        const char* art;
        float x, y, scale;
        bool facingRight;
    } fish[] = {
        {"fish_2", -7.2f, 1.6f, 0.22f, true},  {"fish_1", -6.3f, -0.5f, 0.14f, true},
        {"fish_1", -7.0f, -0.9f, 0.13f, true}, {"fish_1", -5.9f, -1.2f, 0.14f, true},
        {"fish_3", 7.0f, 2.5f, 0.26f, false},  {"fish_4", 6.6f, -1.3f, 0.3f, false},
    };
    for (const auto& f : fish) {
        auto& o = scene.CreateObject("MenuFish");
        o.transform().SetPosition(rt::Vec3{f.x, f.y, 0});
        o.transform().SetLocalScale({f.scale, f.scale, 1});
        auto& sprite = o.AddComponent<rt::SpriteRenderer>();
        sprite.sprite = GameArt::Sprite(f.art);
        sprite.flipX = f.facingRight; // the pictures face left
        sprite.SetSortingLayer("Fish");
    }
}

// The object is returned so that a scene can add managers of its own, as the level select does
// with its LevelButtonManager.
rt::SceneObject& MenuSceneBase::Systems(rt::Scene& scene, const std::string& name) {
    scene.CreateObject("SceneTypeManager").AddComponent<SceneTypeManager>();
    auto& systems = scene.CreateObject(name);
    // A menu answers a press at once: its fade-out is short.
    systems.AddComponent<SceneTransitionManager>().fadeInDuration = kFadeOutSeconds;
    return systems;
}

} // namespace game
