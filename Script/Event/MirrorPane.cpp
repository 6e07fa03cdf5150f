/*
 * Shows live mirrored copies of the player and nearby fish, and turns back fish that swim into the
 * glass. After each frame's movement, LateFrame gathers the sources in reach and Show gives each
 * one a renderer from a pool; shown counts the slots used this frame, and the rest are switched
 * off. The pool grows to the largest crowd seen and is reused. WhenEnabled stamps the time from
 * which the copies fade in.
 */
#include "Script/Event/MirrorPane.h"

#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsWorld.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "Script/Fish/Fish.h"
#include "Script/Player/PlayerController.h"

#include <algorithm>
#include <cmath>

namespace game {

// Each enabling restarts the fade, so a pane hidden and revealed again fades in anew.
void MirrorPane::WhenEnabled() {
    revealedAt = rt::Time::time();
    if (!audioSource)
        audioSource = GetComponent<rt::AudioSource>();
    if (revealSound && audioSource)
        audioSource->PlayOneShot(revealSound, revealVolume);
}

void MirrorPane::LateFrame() {
    shown = 0;
    const rt::Vec3 pane = transform().position();
    auto inReach = [&](const rt::SceneObject& o) {
        const rt::Vec3 p = o.transform().position();
        return std::fabs(p.x - pane.x) <= reflectDistance && std::fabs(p.y - pane.y) <= reflectHalfHeight;
    };
    // Fainter the farther from the glass.
    auto show = [&](const rt::SceneObject& o) {
        // In reach the weight runs from 1 at the glass to 0 at the edge: 4 units away with a reach
        // of 10 gives 0.6.
        Show(o, 1.0f - std::fabs(o.transform().position().x - pane.x) / reflectDistance);
    };
    if (PlayerController* player = rt::FindFirst<PlayerController>(); player && inReach(player->object()))
        show(player->object());
    // Only fish near the glass can show, and every fish's collider holds its position:
    // the physics world's trees find those whose shape reaches the area (a little
    // grown, as the exact test follows), put in the order the scene lists fish.
    constexpr float kMargin = 0.05f;
    near.clear();
    rt::PhysicsWorld::Current().OverlapBox({pane.x, pane.y},
                                           {reflectDistance + kMargin, reflectHalfHeight + kMargin}, near);
    nearFish.clear();
    for (rt::Collider* c : near)
        if (inReach(c->object()))
            if (Fish* fish = c->object().GetComponent<Fish>(); fish && !fish->IsDestroying())
                nearFish.push_back(fish);
    std::sort(nearFish.begin(), nearFish.end(),
              [](const Fish* a, const Fish* b) { return a->AddedBefore(*b); });
    // A fish with several colliders is found once for each; the sort has put its entries side by
    // side, which unique needs.
    nearFish.erase(std::unique(nearFish.begin(), nearFish.end()), nearFish.end());
    for (const Fish* fish : nearFish)
        show(fish->object());
    near.clear();
    nearFish.clear();
    // Slots left from a fuller frame would otherwise keep showing old copies.
    for (std::size_t i = shown; i < pool.size(); ++i)
        if (rt::SpriteRenderer* sr = pool[i].get())
            sr->SetEnabled(false);
}

void MirrorPane::Show(const rt::SceneObject& source, float weight) {
    auto* from = source.GetComponent<rt::SpriteRenderer>();
    // Leaves before a slot is taken, so a hidden source uses up no renderer.
    if (!from || !from->sprite || !from->enabled())
        return;
    if (shown == pool.size()) {
        auto& o = rt::Scene::Current().CreateObject("Reflection", &object());
        auto& sr = o.AddComponent<rt::SpriteRenderer>();
        pool.emplace_back(&sr);
    }
    rt::SpriteRenderer* sr = pool[shown].get();
    if (!sr)
        return;
    ++shown;
    const float fade =
        revealSeconds > 0 ? std::clamp((rt::Time::time() - revealedAt) / revealSeconds, 0.0f, 1.0f) : 1;
    sr->SetEnabled(true);
    sr->sprite = from->sprite;
    sr->flipX = !from->flipX;
    sr->flipY = from->flipY;
    sr->SetSortingLayer(from->sortingLayer());
    sr->sortingOrder = from->sortingOrder - 1;
    // With a tint alpha of 0.7, a weight of 0.6 and a finished fade, an opaque source shows at
    // 0.42.
    sr->color = rt::Color{from->color.r * reflectionTint.r, from->color.g * reflectionTint.g,
                          from->color.b * reflectionTint.b, from->color.a * reflectionTint.a * weight * fade};
    rt::Transform& t = sr->object().transform();
    t.SetPosition(Reflect(source.transform().position(), transform().position().x));
    // The copy is the pane's child, so the pane's own scale is divided out: a source of scale 1
    // under a pane of scale 2 gets 0.5.
    const rt::Vec3 own = transform().localScale();
    const rt::Vec3 s = source.transform().localScale();
    t.SetLocalScale({s.x / own.x, s.y / own.y, 1});
}

void MirrorPane::TriggerBegin(rt::Collider& other) {
    if (!turnFish)
        return;
    Fish* fish = other.object().GetComponent<Fish>();
    if (!fish)
        return;
    // Only a fish swimming towards the glass turns: one leaving it keeps going.
    const bool fromLeft = fish->transform().position().x < transform().position().x;
    // Equal flags mean approaching: left of the glass and moving right, or right of it and moving
    // left.
    if (fish->moveRight == fromLeft)
        fish->SetDirection(!fish->moveRight);
}

} // namespace game
