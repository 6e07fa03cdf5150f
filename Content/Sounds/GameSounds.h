#pragma once
// The game's sounds, all synthesised: short effects and looping music tracks.
// Each clip is made the first time it is asked for, or ahead of it on worker
// threads (PrefetchAll, Prefetch: on the background pool, behind the pictures). Effects are kept for the
// run. Music is kept in the resource store's cache once a scene first needs it, so a track that nothing plays
// any more goes when unused assets are unloaded.
//
// Effects: "eat", "hit", "levelup", "gameover", "event", "error", "success",
// "shot", "teleport", "stutter", "click", "life_lost", "invincibility", "mirror",
// "bully_hit", "bully_defeat", "torpedo_warning", "torpedo_launch",
// "torpedo_blast", "puzzle_success", "puzzle_error", "button", "portal",
// "swallow", "speed_boost", "invert", "acceleration", "blind_box",
// "material_loss", "eat_inverted", "afterimage_eat", "gap_fill", "bully_eat".
// Music (looping): "music_menu" (menu and level select), "music_1-1",
// "music_1-2", "music_1-3", "music_fishbelly"; "music_level" is "music_1-1".
#include "Runtime/Audio/AudioClip.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

class GameSounds final {
public:
    // Null, with an error logged, for a name that is not one of the above. Music
    // is waited for until its samples are made.
    static std::shared_ptr<rt::AudioClip> Get(const std::string& name);
    // As Get, but a sound not made yet comes at once as a pending clip
    // (rt::AudioClip::Pending) whose samples a worker thread makes: for scenes, so
    // that no frame waits for a sound. A pending effect played before its samples
    // are here starts when they come (capture and the disk driver wait for them).
    static std::shared_ptr<rt::AudioClip> Later(const std::string& name);
    static bool Has(const std::string& name);
    static bool IsMusic(const std::string& name);
    static const std::vector<std::string>& EffectNames();
    static const std::vector<std::string>& MusicNames();
    // Makes every effect now; music stays lazy.
    static void GenerateAll();
    static void PrefetchAll();
    static void Prefetch(const std::vector<std::string>& names);
    // Seconds the main thread spent making or waiting for these, for start-up figures.
    static double LookupSeconds();
    // Forgets the effects and unloads the music (and other cached assets) nothing holds.
    static void ClearCache();

    static constexpr int kSampleRate = 44100;

private:
    static std::shared_ptr<rt::AudioClip> GetEffect(const std::string& name);
};

} // namespace game
