#include "Runtime/Audio/SynthEnvelope.h"

#include <algorithm>

namespace rt {

namespace {

// Held level before release; decay bends like a real string (quick, then slow).
float HeldLevel(const SynthEnvelope& e, float t) {
    if (t < e.attack)
        return t / e.attack;
    if (e.decay <= 0)
        return e.sustain;
    const float x = std::min((t - e.attack) / e.decay, 1.0f);
    const float k = 1.0f - x;
    return e.sustain + (1.0f - e.sustain) * k * k;
}

} // namespace

float SynthEnvelope::Level(float time, float held) const {
    if (time < 0)
        return 0.0f;
    if (time < held)
        return HeldLevel(*this, time);
    if (release <= 0)
        return 0.0f;
    const float x = (time - held) / release;
    if (x >= 1.0f)
        return 0.0f;
    const float k = 1.0f - x;
    return HeldLevel(*this, held) * k * k;
}

} // namespace rt
