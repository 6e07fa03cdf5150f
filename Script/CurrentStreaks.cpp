#include "Script/CurrentStreaks.h"

#include "Runtime/Core/Scene.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "Script/OceanCurrent.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace game {

void CurrentStreaks::OnStart() {
    current = GetComponent<OceanCurrent>();
    // Decoration draws from its own seeded stream: the game's random sequence (fish,
    // puzzles, events) stays the same whether a level shows streaks or not.
    std::mt19937 rng(seed);
    auto uniform = [&rng](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    for (int i = 0; i < count; ++i) {
        auto& o = rt::Scene::Current().CreateObject("CurrentStreak", &object());
        auto& sr = o.AddComponent<rt::SpriteRenderer>();
        sr.sprite = streak;
        sr.SetSortingLayer("Background");
        sr.sortingOrder = 5;
        Streak s{
            &sr, {uniform(-halfSize.x, halfSize.x), uniform(-halfSize.y, halfSize.y)}, uniform(0.7f, 1.3f)};
        streaks.push_back(s);
    }
    EveryFrame();
}

void CurrentStreaks::Place(Streak& s) const {
    rt::SpriteRenderer* sr = s.renderer.get();
    if (!sr)
        return;
    // Fade in and out near the ends of the area, so streaks never pop.
    const float along = std::clamp(1.0f - std::fabs(s.local.x) / halfSize.x, 0.0f, 1.0f);
    const float across = std::clamp(1.0f - std::fabs(s.local.y) / halfSize.y, 0.0f, 1.0f);
    sr->color = rt::Color{1, 1, 1, alpha * std::min(1.0f, along * 3) * std::min(1.0f, across * 2.5f)};
    const rt::Vec3 c = transform().position();
    sr->object().transform().SetPosition(rt::Vec3{c.x + s.local.x, c.y + s.local.y, 0});
}

void CurrentStreaks::EveryFrame() {
    OceanCurrent* oc = current.get();
    const bool flowing = oc && oc->enabled();
    const rt::Vec2 dir = oc ? oc->GetDirection() : rt::Vec2{1, 0};
    const float speed = oc ? oc->GetStrength() * speedFactor : 0;
    const float dt = rt::Time::deltaTime();
    for (Streak& s : streaks) {
        if (flowing) {
            s.local = s.local + dir * (speed * s.speedScale * dt);
            // Out of one end, in at the other.
            if (s.local.x > halfSize.x)
                s.local.x -= 2 * halfSize.x;
            if (s.local.x < -halfSize.x)
                s.local.x += 2 * halfSize.x;
            if (s.local.y > halfSize.y)
                s.local.y -= 2 * halfSize.y;
            if (s.local.y < -halfSize.y)
                s.local.y += 2 * halfSize.y;
        }
        if (auto* sr = s.renderer.get())
            sr->flipX = dir.x < 0;
        Place(s);
    }
}

} // namespace game
