/*
 * Creates the camera a scene is seen through and its backmost picture, and returns references so
 * the caller can finish setting them up. Neither method looks for an earlier object, so a second
 * call adds another.
 */
#include "Content/Scenes/SceneView.h"

#include "Content/Art/GameArt.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Render/Camera.h"
#include "Runtime/Render/Sprite.h"
#include "Runtime/Render/SpriteRenderer.h"

namespace game {

rt::Camera& SceneView::AddCamera(rt::Scene& scene, float orthographicSize, rt::Color water) {
    auto& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag(rt::Camera::kMainTag);
    cameraObject.transform().SetPosition(rt::Vec3{0, 0, -10});
    auto& camera = cameraObject.AddComponent<rt::Camera>();
    camera.orthographicSize = orthographicSize;
    camera.backgroundColor = water;
    return camera;
}

rt::SpriteRenderer& SceneView::AddBackground(rt::Scene& scene, const std::string& art) {
    auto& background = scene.CreateObject("Background");
    auto& bg = background.AddComponent<rt::SpriteRenderer>();
    bg.sprite = GameArt::Sprite(art);
    // The sorting layer decides what it is drawn behind; position and scale stay as created.
    bg.SetSortingLayer("Background");
    return bg;
}

} // namespace game
