/*
 * Derives scale, spin and opacity each frame from the share of the lifetime that has passed.
 */
#include "Script/BurstEffect.h"

#include "Runtime/Core/Time.h"
#include "Runtime/Render/SpriteRenderer.h"

#include <algorithm>

namespace game {

void BurstEffect::OnStart() {
    age = 0;
    EveryFrame();
}

void BurstEffect::EveryFrame() {
    age += rt::Time::deltaTime();
    const float t = lifetime > 0 ? std::clamp(age / lifetime, 0.0f, 1.0f) : 1;
    // Growth starts fast and slows down: at t = 0.5 this gives 0.75, so scales 0.4 and 1.4 yield
    // 1.15.
    const float eased = 1 - (1 - t) * (1 - t);
    const float s = startScale + (endScale - startScale) * eased;
    transform().SetLocalScale({s, s, 1});
    if (spinDegreesPerSecond != 0)
        transform().SetLocalRotation(transform().localRotation() +
                                     spinDegreesPerSecond * rt::Time::deltaTime());
    if (auto* sr = GetComponent<rt::SpriteRenderer>())
        sr->color.a = 1 - t * t;
}

} // namespace game
