#include "Content/Scenes/LevelSelectBuilder.h"

#include "Content/Art/GameArt.h"
#include "Content/Scenes/SceneAudio.h"
#include "Content/UiKit.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Render/Camera.h"
#include "Runtime/Render/Sprite.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "Runtime/UI/Button.h"
#include "Runtime/UI/Image.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/LevelControl/LevelButtonManager.h"
#include "Script/LevelControl/LevelOrder.h"
#include "Script/SceneTransitionManager.h"

#include <string>

namespace game {

void LevelSelectBuilder::Build(rt::Scene& scene) {
    auto& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag(rt::Camera::kMainTag);
    auto& camera = cameraObject.AddComponent<rt::Camera>();
    camera.orthographicSize = 5;

    auto& background = scene.CreateObject("Background");
    auto& bg = background.AddComponent<rt::SpriteRenderer>();
    bg.sprite = GameArt::Sprite("bg_kelp");
    bg.SetSortingLayer("Background");
    if (bg.sprite) {
        float scale = 10.4f / bg.sprite->worldSize().y;
        background.transform().SetLocalScale({scale, scale, 1});
    }

    SceneAudio::Add(scene);
    auto& systems = scene.CreateObject("LevelSelectSystems");
    auto& manager = systems.AddComponent<LevelButtonManager>();
    systems.AddComponent<SceneTransitionManager>();

    auto& canvas = ui::ScreenCanvas(scene, "Canvas", 0);
    ui::Label(canvas, "Title", "选择关卡", {{0.5f, 1}, {0.5f, 1}, {0, -90}, {900, 120}}, 88,
              {1, 0.85f, 0.3f, 1});
    const auto& levels = LevelOrder::Levels();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::string scene_name = levels[i];
        const int number = static_cast<int>(i) + 1;
        float x = (static_cast<float>(i) - (levels.size() - 1) / 2.0f) * 360;
        auto& button =
            ui::TextButton(canvas, "LevelButton_" + scene_name, "第 " + std::to_string(number) + " 关",
                           {{0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {300, 120}}, "button_blue");
        bool playable = manager.IsLevelUnlocked(number) && rt::SceneManager::Instance().Has(scene_name);
        button.interactable = playable;
        button.onClick.Connect(manager, [scene_name] {
            auto* transition = rt::FindFirst<SceneTransitionManager>();
            if (transition)
                transition->StartFadeOut([scene_name] { rt::LoadScene(scene_name); });
            else
                rt::LoadScene(scene_name);
        });
        if (!playable)
            ui::Label(button.object(), "Locked", "未解锁", {{0.5f, 0}, {0.5f, 1}, {0, -8}, {300, 44}}, 28,
                      {0.8f, 0.85f, 0.9f, 0.9f}, false);
    }
}

} // namespace game
