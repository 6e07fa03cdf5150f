#include "Content/Scenes/LevelViewBuilder.h"

#include "Content/Art/SceneArt.h"
#include "Content/Scenes/SceneView.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Render/Camera.h"
#include "Runtime/Render/Sprite.h"
#include "Runtime/Render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// World units the sand reaches below the picture: more than any view shows.
constexpr float kBelowReach = 40;
// World units the open water reaches above it, as far.
constexpr float kAboveReach = 40;
constexpr float kEdgeInset = 2; // pixels
} // namespace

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
        // A view made taller for the HUD's bands (PlayAreaView) runs on past the
        // picture's edges: above into a mirrored copy (open water, without a seam),
        // below into the sand's lowest row drawn on (under the touch controls). Past
        // the copy's open water, where its seabed would show upside down, copies of
        // the open water alone are drawn over it, mirrored back and forth as far as
        // a view may reach.
        auto& above = level.scene.CreateObject("BackgroundAbove", &background);
        above.transform().SetLocalPosition({0, size.y, 0});
        auto& m = above.AddComponent<rt::SpriteRenderer>();
        m.sprite = bg.sprite;
        m.flipY = true;
        m.SetSortingLayer("Background");
        m.sortingOrder = -2;
        const rt::Rect r = bg.sprite->rect();
        const float ppu = bg.sprite->pixelsPerUnit();
        const float rows = std::round(r.height * art::kSeaOpenWater);
        const rt::Rect water{r.x, r.yMax() - rows, r.width, rows};
        // Flipped about its pivot: the top-pivoted copy lies above its place.
        auto mirrored =
            rt::Sprite::Create(bg.sprite->texture(), water, {0.5f, 1}, ppu, bg.sprite->name() + "_water");
        auto upright = rt::Sprite::Create(bg.sprite->texture(), water, {0.5f, 0}, ppu,
                                          bg.sprite->name() + "_water_again");
        const float band = rows / ppu;
        for (int i = 1; mirrored && upright && i * band < kAboveReach; ++i) {
            auto& more = level.scene.CreateObject("BackgroundAboveWater", &background);
            more.transform().SetLocalPosition({0, size.y / 2 + i * band, 0});
            auto& copy = more.AddComponent<rt::SpriteRenderer>();
            copy.sprite = i % 2 == 0 ? mirrored : upright;
            copy.flipY = i % 2 == 0;
            copy.SetSortingLayer("Background");
            copy.sortingOrder = -1;
        }
        // A few pixels in: the picture's very edge is a darker seam.
        const rt::Rect row{r.x, r.y + kEdgeInset, r.width, 1};
        if (auto strip =
                rt::Sprite::Create(bg.sprite->texture(), row, {0.5f, 1}, ppu, bg.sprite->name() + "_below")) {
            auto& below = level.scene.CreateObject("BackgroundBelow", &background);
            below.transform().SetLocalPosition({0, -size.y / 2 + kEdgeInset / ppu, 0});
            below.transform().SetLocalScale({1, kBelowReach * ppu, 1});
            auto& sand = below.AddComponent<rt::SpriteRenderer>();
            sand.sprite = strip;
            sand.SetSortingLayer("Background");
            sand.sortingOrder = -1;
        }
    }
}

} // namespace game
