/*
 * Finds where the player and nearby dangers appear on the screen, as rectangles that can be tested
 * against a UI element's box. ScreenBoxes picks the objects and AddBox projects each one's sprite
 * bounds; ScreenBoxOf does the like for a RectTransform, and Overlap compares two results.
 */
#include "Script/Tutorial/PlayInSight.h"

#include "Runtime/Core/Scene.h"
#include "Runtime/Render/Camera.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "Runtime/UI/RectTransform.h"
#include "Script/Fish/BullyFish.h"
#include "Script/Fish/Fish.h"
#include "Script/Player/PlayerController.h"
#include "Script/Shared/Disguises.h"
#include "Script/Shared/Referee.h"

#include <algorithm>

namespace game {

namespace {

// Reads points[0] before the loop, so count must be at least 1.
rt::Rect Bounding(const rt::Vec2* points, int count) {
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, points[i].x), x1 = std::max(x1, points[i].x);
        y0 = std::min(y0, points[i].y), y1 = std::max(y1, points[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The object's picture on the screen; nothing if it draws none.
void AddBox(const rt::Camera& camera, const rt::SceneObject& o, std::vector<rt::Rect>& out) {
    const auto* sr = o.GetComponent<rt::SpriteRenderer>();
    if (!sr || !sr->sprite)
        return;
    const rt::Rect w = sr->WorldBounds();
    rt::Vec2 corners[2];
    corners[0] = camera.WorldToScreenPoint({w.x, w.y, 0}).xy();
    // Bounding puts the two corners in order, so the size stays non-negative even if the
    // projection flips an axis.
    corners[1] = camera.WorldToScreenPoint({w.xMax(), w.yMax(), 0}).xy();
    out.push_back(Bounding(corners, 2));
}

} // namespace

std::vector<rt::Rect> PlayInSight::ScreenBoxes(float dangerRadius) {
    std::vector<rt::Rect> boxes;
    const rt::Camera* camera = rt::Camera::Main();
    const PlayerController* player = rt::FindFirst<PlayerController>();
    if (!camera || !player)
        return boxes;
    AddBox(*camera, player->object(), boxes);
    const rt::Vec3 at = player->transform().position();
    // Measured between object positions, not picture edges; exactly dangerRadius still counts.
    auto near = [&](const rt::SceneObject& o) {
        return rt::Vec3::Distance(o.transform().position(), at) <= dangerRadius;
    };
    const Disguises* disguise = rt::FindFirst<Disguises>();
    // Without a Referee no ordinary fish is listed; without Disguises none counts as disguised.
    // Fish the player would eat, or be refused, are left out.
    if (const Referee* referee = rt::FindFirst<Referee>())
        for (const Fish* fish : rt::FindAll<Fish>())
            if (near(fish->object()) && !(disguise && disguise->IsFishDisguised(*fish)) &&
                referee->JudgeContact(*player, *fish) == Referee::ContactOutcome::PlayerLoses)
                AddBox(*camera, fish->object(), boxes);
    // Bully fish are not put to the Referee: being near is enough.
    for (const BullyFish* bully : rt::FindAll<BullyFish>())
        if (near(bully->object()))
            AddBox(*camera, bully->object(), boxes);
    return boxes;
}

// Strict comparisons: boxes spanning 0 to 10 and 10 to 20 only touch, and do not overlap.
bool PlayInSight::Overlap(const rt::Rect& a, const rt::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// A turned element gets the upright box that encloses its corners.
rt::Rect PlayInSight::ScreenBoxOf(const rt::RectTransform& rect) {
    const auto corners = rect.ScreenCorners();
    return Bounding(corners.data(), static_cast<int>(corners.size()));
}

} // namespace game
