#pragma once
// The game's sounds, all synthesised: short effects and looping music tracks.
// Each clip is made the first time it is asked for and kept for the run;
// GenerateAll makes them all at start-up so no frame pays for it later.
//
// Effects: "eat", "hit", "levelup", "gameover", "event", "error", "success",
// "shot", "teleport", "stutter", "click", "mirror", "bully_hit", "afterimage",
// "portal", "torpedo_warning", "torpedo_launch".
// Music (looping): "music_menu", "music_level", "music_fishbelly".
#include "Runtime/Audio/AudioClip.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

class GameSounds final {
public:
    // Null, with an error logged, for a name that is not one of the above.
    static std::shared_ptr<rt::AudioClip> Get(const std::string& name);
    static const std::vector<std::string>& EffectNames();
    static const std::vector<std::string>& MusicNames();
    static void GenerateAll();
    static void ClearCache();

    static constexpr int kSampleRate = 44100;
};

} // namespace game
