#include "Content/Scenes/LevelViewBuilder.h"

#include "Content/Scenes/SceneView.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Render/Camera.h"
#include "Runtime/Render/Sprite.h"
#include "Runtime/Render/SpriteRenderer.h"

#include <algorithm>

namespace game {

void LevelViewBuilder::Build(LevelContext& level) {
    const LevelPlan& plan = level.plan;
    auto& camera = SceneView::AddCamera(level.scene, plan.field.halfHeight + 1,
                                        rt::Color::FromHex(plan.view.waterColor));
    level.camera = &camera.object();

    auto& bg = SceneView::AddBackground(level.scene, plan.view.background);
    // The camera shows the field and its margin (where fish come in), which the
    // background covers; it is at least one view.
    const float viewHalfWidth = camera.orthographicSize * 16.0f / 9.0f;
    level.seenHalfSize = {std::max(plan.field.halfWidth + kFieldMargin, viewHalfWidth),
                          camera.orthographicSize};
    if (bg.sprite) {
        const rt::Vec2 size = bg.sprite->worldSize();
        const rt::Vec2 seen = level.seenHalfSize;
        float scale = std::max((seen.y * 2 + 1) / size.y, (seen.x * 2 + 1) / size.x);
        auto& background = bg.object();
        background.transform().SetLocalScale({scale, scale, 1});
        // Mirrored copies above and below: a view made taller for the HUD's bands
        // (PlayAreaView) runs on into the same water and sand, without a seam.
        for (float side : {1.0f, -1.0f}) {
            auto& mirror =
                level.scene.CreateObject(side > 0 ? "BackgroundAbove" : "BackgroundBelow", &background);
            mirror.transform().SetLocalPosition({0, side * size.y, 0});
            auto& m = mirror.AddComponent<rt::SpriteRenderer>();
            m.sprite = bg.sprite;
            m.flipY = true;
            m.SetSortingLayer("Background");
            m.sortingOrder = -1;
        }
    }
}

} // namespace game
