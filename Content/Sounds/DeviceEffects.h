#pragma once
// Recipes of the level devices' sound effects (mono clips). Each call renders
// afresh; GameSounds keeps the results.
#include "Runtime/Audio/AudioClip.h"

#include <memory>

namespace game {

class DeviceEffects final {
public:
    static std::shared_ptr<rt::AudioClip> Portal();         // a deep swirl rising into a chime
    static std::shared_ptr<rt::AudioClip> TorpedoWarning(); // three quick alarm beeps
    static std::shared_ptr<rt::AudioClip> TorpedoLaunch();  // a muffled thud and a hiss of bubbles
};

} // namespace game
