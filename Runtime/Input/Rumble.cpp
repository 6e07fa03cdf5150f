/*
 * Sends a shake to the one output shared by the whole program, after dropping empty pulses and
 * capping the rest.
 */
#include "Runtime/Input/Rumble.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace rt {

namespace {

Rumble::Output& Plugged() {
    static Rumble::Output output;
    return output;
}

} // namespace

void Rumble::Play(float strength, float seconds) {
    // NaN <= 0 is false, so the comparisons alone would let it through.
    if (!Plugged() || !std::isfinite(strength) || !std::isfinite(seconds) || strength <= 0 || seconds <= 0)
        return;
    // Play(3, 10) goes out as strength 1 for 5 seconds.
    Plugged()(Pulse{.strength = std::min(strength, 1.0f), .seconds = std::min(seconds, kLongest)});
}

void Rumble::SetOutput(Output output) { Plugged() = std::move(output); }

bool Rumble::HasOutput() { return static_cast<bool>(Plugged()); }

} // namespace rt
