#include "Content/Scenes/MenuSceneBase.h"

#include "Content/Art/GameArt.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Render/Camera.h"
#include "Runtime/Render/Sprite.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "Script/LevelControl/SceneTypeManager.h"
#include "Script/SceneTransitionManager.h"

namespace game {

void MenuSceneBase::Backdrop(rt::Scene& scene, const std::string& art) {
    auto& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag(rt::Camera::kMainTag);
    cameraObject.transform().SetPosition(rt::Vec3{0, 0, -10});
    auto& camera = cameraObject.AddComponent<rt::Camera>();
    camera.orthographicSize = 5;
    camera.backgroundColor = rt::Color::FromHex(0x062046);

    auto& background = scene.CreateObject("Background");
    auto& bg = background.AddComponent<rt::SpriteRenderer>();
    bg.sprite = GameArt::Sprite(art);
    bg.SetSortingLayer("Background");
    // The picture (3.2 views wide at 16:9) covers the view's height with a margin;
    // wider screens still see picture at the sides.
    if (bg.sprite) {
        float scale = (camera.orthographicSize * 2 + 0.4f) / bg.sprite->worldSize().y;
        background.transform().SetLocalScale({scale, scale, 1});
    }
}

rt::SceneObject& MenuSceneBase::Systems(rt::Scene& scene, const std::string& name) {
    scene.CreateObject("SceneTypeManager").AddComponent<SceneTypeManager>();
    auto& systems = scene.CreateObject(name);
    systems.AddComponent<SceneTransitionManager>();
    return systems;
}

} // namespace game
