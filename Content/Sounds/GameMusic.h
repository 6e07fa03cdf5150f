#pragma once
// Recipes of the looping music tracks (stereo clips, seamless at the loop point).
#include "Runtime/Audio/AudioClip.h"

#include <memory>

namespace game {

class GameMusic final {
public:
    static std::shared_ptr<rt::AudioClip> Menu();      // calm and dreamy, bells over a soft pad
    static std::shared_ptr<rt::AudioClip> Level();     // bouncy arcade groove
    static std::shared_ptr<rt::AudioClip> FishBelly(); // dark, muffled, a heartbeat inside the big fish
};

} // namespace game
