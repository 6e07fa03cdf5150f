/*
 * Hides a set of scene objects, reveals a random few on request and hides them all again. With a
 * view margin set, a reveal draws first from the hidden objects that fit inside the camera's view
 * and makes up the shortfall by moving others into it. Each move is recorded with the object's old
 * local position, and hiding replays that record, so every ShowRandomHidden needs a later HideAll
 * to put things back.
 */
#include "Script/Event/MirrorObjectManager.h"

#include "Runtime/Core/Random.h"
#include "Runtime/Render/Camera.h"
#include "Runtime/Render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// What the object shows of itself in the world: its picture, else its position.
rt::Rect Extent(const rt::SceneObject& o) {
    if (const auto* sr = o.GetComponent<rt::SpriteRenderer>(); sr && sr->sprite)
        return sr->WorldBounds();
    const rt::Vec3 p = o.transform().position();
    return {p.x, p.y, 0, 0};
}

bool Inside(const rt::Rect& inner, const rt::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() &&
           inner.yMax() <= outer.yMax();
}

// The centre of a span of `size` placed at `want`, kept within [low, high].
float Within(float want, float size, float low, float high) {
    // A span too large for the room is centred, which also keeps the clamp's bounds in order.
    // Otherwise, in [0, 10] a span of 4 wanted at 9 ends up at 8, its far edge on the limit.
    if (high - low <= size)
        return (low + high) / 2;
    return std::clamp(want, low + size / 2, high - size / 2);
}

} // namespace

void MirrorObjectManager::WhenCreated() {
    // Hiding comes first so that the main object stays visible even when it is also in the mirror
    // list.
    InitializeHidden();
    if (rt::SceneObject* main = mainObject.get())
        main->SetActive(true);
}

void MirrorObjectManager::InitializeHidden() {
    for (auto& ref : mirrorObjects)
        if (rt::SceneObject* o = ref.get())
            o->SetActive(false);
}

bool MirrorObjectManager::KeepsToView(rt::Rect& view) const {
    // The caller's view is written only when this returns true. A negative margin or a missing
    // camera leaves it untouched.
    const rt::Camera* camera = viewMargin >= 0 ? rt::Camera::MainOrFirst() : nullptr;
    if (!camera)
        return false;
    const rt::Rect seen = camera->ViewRect(0);
    view = {seen.x + viewMargin, seen.y + viewMargin, std::max(seen.width - 2 * viewMargin, 0.0f),
            std::max(seen.height - 2 * viewMargin, 0.0f)};
    return true;
}

void MirrorObjectManager::ShowRandomHidden(int count) {
    if (count <= 0)
        return;
    rt::Rect view;
    const bool keepToView = KeepsToView(view);
    std::vector<rt::Ref<rt::SceneObject>> inView, outOfView;
    for (auto& ref : mirrorObjects)
        if (rt::SceneObject* o = ref.get(); o && !o->activeSelf())
            (keepToView && !Inside(Extent(*o), view) ? outOfView : inView).push_back(ref);
    auto reveal = [&](std::vector<rt::Ref<rt::SceneObject>>& hidden, int wanted, bool bring) {
        // The count is fixed before the loop because each pass shrinks the list, which is also
        // what stops an entry from being drawn twice.
        const int n = std::min(wanted, static_cast<int>(hidden.size()));
        for (int i = 0; i < n; ++i) {
            int pick = rt::Random::Range(0, static_cast<int>(hidden.size()));
            if (rt::SceneObject* o = hidden[static_cast<std::size_t>(pick)].get()) {
                // The move precedes activation, so the object is already in its final place when
                // it is enabled.
                if (bring)
                    BringIntoView(*o, view);
                o->SetActive(true);
            }
            hidden.erase(hidden.begin() + pick);
        }
        return n;
    };
    // If 2 are wanted and 1 hidden object is in view, this reveals 1 and the next call brings in
    // the other. Without a view to keep to, everything is in the first list.
    const int shown = reveal(inView, count, false);
    reveal(outOfView, count - shown, true);
}

// To the quarter line of the view farther from the objects already shown, so that
// two of them still split the water between them.
void MirrorObjectManager::BringIntoView(rt::SceneObject& o, const rt::Rect& view) {
    const rt::Rect extent = Extent(o);
    const rt::Vec2 centre = extent.Center();
    // The gap starts below 0 so that the first line always wins over it, and a tie keeps the left
    // line. In a view from -4 to 4 the lines are -2 and 2; an object shown at -1.5 leaves gaps of
    // 0.5 and 3.5, so 2 is chosen.
    float bestX = view.Center().x, bestGap = -1;
    for (float quarter : {-0.25f, 0.25f}) {
        const float x = view.Center().x + quarter * view.width;
        float gap = view.width; // nothing shown yet: the first quarter
        for (auto& ref : mirrorObjects)
            if (const rt::SceneObject* other = ref.get(); other && other != &o && other->activeSelf())
                gap = std::min(gap, std::fabs(Extent(*other).Center().x - x));
        if (gap > bestGap)
            bestGap = gap, bestX = x;
    }
    const rt::Vec2 to{Within(bestX, extent.width, view.x, view.xMax()),
                      Within(centre.y, extent.height, view.y, view.yMax())};
    moved.emplace_back(o, o.transform().localPosition());
    const rt::Vec3 at = o.transform().position();
    // Moves by the difference between centres, since a picture's centre need not lie on its
    // object's position.
    o.transform().SetPosition({at.x + to.x - centre.x, at.y + to.y - centre.y, at.z});
}

void MirrorObjectManager::HideAll() {
    for (auto& ref : mirrorObjects)
        if (rt::SceneObject* o = ref.get())
            o->SetActive(false);
    // Back to their places along the reef, for the next event to draw from.
    for (auto& [ref, home] : moved)
        if (rt::SceneObject* o = ref.get())
            o->transform().SetLocalPosition(home);
    moved.clear();
}

} // namespace game
