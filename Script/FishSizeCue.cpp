/*
 * Puts a coloured outline on fish according to what touching them would do to the player. Each
 * frame JudgeNow gathers who decides and by which rule, and KeyOf condenses that into a key. When
 * the key differs from the last one, the whole scene is judged again; otherwise only fish that are
 * new or still starting are. Show then creates, updates or hides the ring as a child object,
 * taking its picture from a cache shared by all fish.
 */
#include "Script/FishSizeCue.h"

#include "Runtime/Core/Scene.h"
#include "Runtime/Render/Sprite.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "Script/Event/EventManager.h"
#include "Script/Event/FishDisguiseManager.h"
#include "Script/Fish/Fish.h"
#include "Script/GameManager.h"
#include "Script/Player/PlayerController.h"
#include "Script/SizeCueOutline.h"

#include <algorithm>
#include <cmath>

namespace game {

FishSizeCue::Judge FishSizeCue::JudgeNow() const {
    Judge j;
    // The early returns leave referee and player null, which CueWith reads as no cue, so switching
    // off and the blind box both hide the rings through the normal path.
    if (!showCue)
        return j;
    if (const EventManager* events = rt::FindFirst<EventManager>();
        events && events->activeType == GameEventType::FishBlindBox)
        return j;
    j.referee = rt::FindFirst<GameManager>();
    j.player = rt::FindFirst<PlayerController>();
    j.disguise = rt::FindFirst<FishDisguiseManager>();
    if (j.referee && j.player) {
        j.rule = j.referee->CurrentEatRule();
        j.playerLevel = j.player->level;
    }
    return j;
}

FishSizeCue::Key FishSizeCue::KeyOf(const Judge& j) {
    Key k;
    // With no cue possible the key stays at its default, so changes in disguise or level cause no
    // new walk over the scene.
    if (!j.referee || !j.player)
        return k; // no cue at all
    k.referee = j.referee->handleId();
    k.player = j.player->handleId();
    if (j.disguise) {
        k.disguise = j.disguise->handleId();
        k.disguiseChanges = j.disguise->changes();
    }
    k.rule = j.rule;
    k.playerLevel = j.playerLevel;
    return k;
}

FishSizeCue::Cue FishSizeCue::CueFor(const Fish& fish) const { return CueWith(JudgeNow(), fish); }

FishSizeCue::Cue FishSizeCue::CueWith(const Judge& j, const Fish& fish) {
    if (!j.referee || !j.player)
        return Cue::None;
    // A fish still in disguise as the event ends keeps it until it is revealed.
    if (j.disguise && j.disguise->IsFishDisguised(fish))
        return Cue::None;
    switch (GameManager::Judge(j.rule, j.playerLevel, fish.level)) {
    case GameManager::ContactOutcome::PlayerLoses:
        return Cue::Danger;
    case GameManager::ContactOutcome::PlayerEats:
        return Cue::Edible;
    // A refused eat neither harms nor feeds the player, so it gets no ring.
    case GameManager::ContactOutcome::EatRefused:
        break;
    }
    return Cue::None;
}

rt::SpriteRenderer* FishSizeCue::OutlineOf(const Fish& fish) {
    rt::SceneObject* ring = fish.object().FindChild(kOutlineName);
    return ring ? ring->GetComponent<rt::SpriteRenderer>() : nullptr;
}

void FishSizeCue::LateFrame() {
    // Off and already cleared: nothing to walk.
    if (!showCue && !shownLastFrame)
        return;
    // Who judges is looked up once a frame, not once a fish.
    const Judge judge = JudgeNow();
    const Key key = KeyOf(judge);
    const rt::Scene& scene = rt::Scene::Current();
    // Read before the walk and stored after it, so a fish added during the walk still counts as
    // new in the next frame.
    const std::uint64_t added = scene.AddedCount<Fish>();
    if (!keyKnown || !(key == lastKey)) {
        // Judged fills the list again during the full walk; keeping the old entries would list
        // fish twice.
        starting.clear();
        scene.ForEach<Fish>([&](Fish& fish) { Judged(fish, judge); });
    } else {
        // The fish still starting first: one that arrived since is listed after them.
        std::erase_if(starting, [&](const rt::Ref<Fish>& r) {
            Fish* fish = r.get();
            if (!fish || fish->IsDestroying() || !fish->object().activeInHierarchy())
                return true;
            Show(*fish, CueWith(judge, *fish));
            // Asked after Show, so a fish that has just started is judged once more with its
            // settled size before it leaves the list.
            return fish->HasStarted();
        });
        scene.ForEachAddedSince<Fish>(fishSeen, [&](Fish& fish) { Judged(fish, judge); });
    }
    keyKnown = true;
    lastKey = key;
    fishSeen = added;
    // Lets one more frame run after showCue is turned off. In it the key falls back to the
    // default, which differs from the last one if rings were being judged, so the full walk hides
    // them; the next frame returns at the top.
    shownLastFrame = showCue;
}

void FishSizeCue::Judged(Fish& fish, const Judge& judge) {
    Show(fish, CueWith(judge, fish));
    if (!fish.HasStarted())
        starting.emplace_back(fish);
}

void FishSizeCue::Show(Fish& fish, Cue cue) {
    rt::SpriteRenderer* ring = OutlineOf(fish);
    if (cue == Cue::None) {
        // The ring is hidden, not destroyed, so that a later cue can use it again.
        if (ring && ring->enabled())
            ring->SetEnabled(false);
        return;
    }
    const rt::SpriteRenderer* body = fish.GetComponent<rt::SpriteRenderer>();
    if (!body || !body->sprite)
        return;
    if (!ring) {
        // OutlineOf finds the ring by this name on later calls, so the two must agree or each call
        // would add another ring.
        rt::SceneObject& o = fish.object().scene().CreateObject(kOutlineName);
        o.SetParent(&fish.object(), false);
        ring = &o.AddComponent<rt::SpriteRenderer>();
        fish.ring = ring;
    }
    // A mirrored fish has a negative scale, hence the absolute value. At 2.7, scale 0.5 gives 5.4,
    // so 5 pixels; scale 0.1 gives 27, cut to 24; scale 2 gives 1.35, raised to 2. The floor of
    // 0.01 prevents a division by zero.
    const float scale = std::fabs(fish.transform().lossyScale().x);
    const int pixels =
        std::clamp(static_cast<int>(std::lround(outlineAtScaleOne / std::max(scale, 0.01f))), 2, 24);
    ring->sprite = OutlineFor(body->sprite, pixels, cue);
    ring->SetSortingLayer(body->sortingLayer());
    ring->sortingOrder = body->sortingOrder;
    ring->flipX = body->flipX;
    ring->flipY = body->flipY;
    ring->color = cue == Cue::Danger ? dangerColor : edibleColor;
    if (!ring->enabled())
        ring->SetEnabled(true);
}

std::shared_ptr<rt::Sprite> FishSizeCue::OutlineFor(const std::shared_ptr<rt::Sprite>& picture, int pixels,
                                                    Cue cue) {
    const SizeCueOutline::Shape shape =
        cue == Cue::Danger ? SizeCueOutline::Shape::Spiked : SizeCueOutline::Shape::Soft;
    // Fish with the same picture, width and shape share one outline. Widths are whole numbers from
    // 2 to 24, so a picture has at most 23 outlines per shape, however many sizes its fish come
    // in. Colour is not part of the key because it is set on the renderer.
    const auto key = std::make_tuple(picture.get(), pixels, shape);
    auto it = outlines.find(key);
    if (it != outlines.end())
        return it->second.outline;
    auto made = SizeCueOutline::Make(*picture, pixels, shape);
    outlines[key] = {picture, made};
    return made;
}

} // namespace game
