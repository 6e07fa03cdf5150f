/*
 * Finds a spot for the card by trial. Choose moves the object itself into one place after another
 * with Take, and IsClear compares where it landed on the screen with rectangles gathered from the
 * fish, the named UI elements and the puzzle. IsClear measures the live RectTransform, so Take has
 * to come first. LateFrame runs the search again when the screen's shape changes or when the first
 * holes appear under the card.
 */
#include "Script/Tutorial/TipCardSlots.h"

#include "Runtime/Core/Scene.h"
#include "Runtime/Render/Camera.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "Runtime/UI/Graphic.h"
#include "Runtime/UI/RectTransform.h"
#include "Script/Puzzle/Box.h"
#include "Script/Puzzle/Gap.h"
#include "Script/Tutorial/PlayInSight.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// The screen boxes of everything drawn under the object, itself included.
void ShownBoxes(const rt::SceneObject& o, std::vector<rt::Rect>& out) {
    // An inactive object ends the walk for its whole subtree, while a disabled graphic drops only
    // its own box and its children are still visited.
    if (!o.activeInHierarchy())
        return;
    const auto* graphic = o.GetComponent<rt::Graphic>();
    const auto* rect = o.GetComponent<rt::RectTransform>();
    if (graphic && graphic->enabled() && rect)
        out.push_back(PlayInSight::ScreenBoxOf(*rect));
    for (std::size_t i = 0; i < o.childCount(); ++i)
        ShownBoxes(o.child(i), out);
}

void ScreenBoxOf(const rt::SpriteRenderer* sr, const rt::Camera& camera, std::vector<rt::Rect>& out) {
    if (!sr || !sr->sprite)
        return;
    const rt::Rect w = sr->WorldBounds();
    const rt::Vec2 a = camera.WorldToScreenPoint({w.x, w.y, 0}).xy();
    const rt::Vec2 b = camera.WorldToScreenPoint({w.xMax(), w.yMax(), 0}).xy();
    // The corners may come out swapped, so min and abs keep the size positive: x of 300 and 100
    // gives a box at 100, 200 wide.
    out.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
}

// The puzzle's open holes and its tiles on screen: a tip over one hides where a
// tile must go, or the tile.
void PuzzleBoxes(std::vector<rt::Rect>& out) {
    const rt::Camera* camera = rt::Camera::Main();
    if (!camera)
        return;
    for (const Gap* gap : rt::FindAll<Gap>())
        if (!gap->IsFilled())
            ScreenBoxOf(gap->GetComponent<rt::SpriteRenderer>(), *camera, out);
    for (const Box* tile : rt::FindAll<Box>())
        ScreenBoxOf(tile->GetComponent<rt::SpriteRenderer>(), *camera, out);
}

std::size_t OpenHoles() {
    std::size_t n = 0;
    for (const Gap* gap : rt::FindAll<Gap>())
        n += gap->IsFilled() ? 0 : 1;
    return n;
}

} // namespace

const std::vector<rt::RectPlacement>& TipCardSlots::slots() const {
    return rt::OrientationLayout::IsPortrait() ? portrait : landscape;
}

void TipCardSlots::Take(std::size_t index) {
    const auto& places = slots();
    // An index past the end leaves the card where it is, which makes the closing Take(0) in Choose
    // harmless for an empty list.
    if (index >= places.size())
        return;
    const rt::RectPlacement& p = places[index];
    auto& rect = rt::RectTransform::On(object());
    rect.SetAnchors(p.anchorMin, p.anchorMax);
    rect.SetPivot(p.pivot);
    rect.SetSizeDelta(p.size);
    rect.SetAnchoredPosition(p.position);
    chosen = index;
}

bool TipCardSlots::IsClear(bool ofFish) const {
    const rt::Rect box = PlayInSight::ScreenBoxOf(rt::RectTransform::On(object()));
    std::vector<rt::Rect> covered;
    // Only the fish can be waived; the named elements and the puzzle count in both passes.
    if (ofFish)
        covered = PlayInSight::ScreenBoxes();
    for (const std::string& name : keepClearOf)
        if (const rt::SceneObject* o = rt::Scene::Current().FindObject(name))
            ShownBoxes(*o, covered);
    if (keepClearOfPuzzle)
        PuzzleBoxes(covered);
    return std::none_of(covered.begin(), covered.end(),
                        [&](const rt::Rect& b) { return PlayInSight::Overlap(box, b); });
}

void TipCardSlots::Choose() {
    choseUpright = rt::OrientationLayout::IsPortrait() ? 1 : 0;
    holesAtChoice = keepClearOfPuzzle ? OpenHoles() : 0;
    const std::size_t count = slots().size();
    // If place 0 covers a tile and places 1 and 2 cover only fish, the first pass rejects all
    // three and the second stops at 1.
    for (bool ofFish : {true, false})
        for (std::size_t i = 0; i < count; ++i) {
            Take(i);
            if (IsClear(ofFish))
                return;
        }
    Take(0);
}

void TipCardSlots::LateFrame() {
    // The puzzle's tip comes as the event starts, before its holes are cut: once
    // they are, the card moves off them if it must.
    const bool newHoles = keepClearOfPuzzle && holesAtChoice == 0 && OpenHoles() > 0;
    // Before any choice choseUpright is -1, which matches neither shape and so forces one. A card
    // already clear of the new holes stays, and storing their count below ends this test.
    if (choseUpright != (rt::OrientationLayout::IsPortrait() ? 1 : 0) || (newHoles && !IsClear(true)))
        Choose();
    else if (newHoles)
        holesAtChoice = OpenHoles();
}

} // namespace game
