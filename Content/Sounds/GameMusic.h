#pragma once
// The game's music, synthesised: one track for the menu and the level select
// (played across both), one per level and one for the fish belly. Each is a song
// of one and a half to two minutes in sections (intro, themes, a bridge, a
// breakdown) whose chords, melodies and instruments change as it goes, looping
// seamlessly, so that ten minutes of one level do not wear it out.
#include "Runtime/Audio/AudioClip.h"

#include <memory>

namespace game {

class GameMusic final {
public:
    static std::shared_ptr<rt::AudioClip> Menu();
    static std::shared_ptr<rt::AudioClip> Level11();
    static std::shared_ptr<rt::AudioClip> Level12();
    static std::shared_ptr<rt::AudioClip> Level13();
    static std::shared_ptr<rt::AudioClip> FishBelly();
};

} // namespace game
