#include "Content/Sounds/GameSounds.h"

#include "Content/Sounds/GameEffects.h"
#include "Content/Sounds/GameMusic.h"
#include "Runtime/Core/GeneratorRegistry.h"
#include "Runtime/Core/Log.h"

#include <functional>
#include <map>

namespace game {

namespace {

using Clip = std::shared_ptr<rt::AudioClip>;

// Synthesis is pure, so a clip made on a worker thread is the one the main thread
// would have made; a new entry here is generated lazily and prefetched by itself.
rt::GeneratorRegistry<Clip>& Makers() {
    static rt::GeneratorRegistry<Clip> makers({
        {"eat", GameEffects::Eat},
        {"hit", GameEffects::Hit},
        {"levelup", GameEffects::LevelUp},
        {"gameover", GameEffects::GameOver},
        {"event", GameEffects::Event},
        {"error", GameEffects::Error},
        {"success", GameEffects::Success},
        {"shot", GameEffects::Shot},
        {"teleport", GameEffects::Teleport},
        {"stutter", GameEffects::Stutter},
        {"click", GameEffects::Click},
        {"music_menu", GameMusic::Menu},
        {"music_level", GameMusic::Level},
        {"music_fishbelly", GameMusic::FishBelly},
    });
    return makers;
}

} // namespace

std::shared_ptr<rt::AudioClip> GameSounds::Get(const std::string& name) {
    const Clip* clip = Makers().Get(name);
    if (!clip) {
        rt::Log::Error("GameSounds: no sound named '{0}'", name);
        return nullptr;
    }
    return *clip;
}

const std::vector<std::string>& GameSounds::EffectNames() {
    static const std::vector<std::string> names = {"eat",      "hit",     "levelup", "gameover",
                                                   "event",    "error",   "success", "shot",
                                                   "teleport", "stutter", "click"};
    return names;
}

const std::vector<std::string>& GameSounds::MusicNames() {
    static const std::vector<std::string> names = {"music_menu", "music_level", "music_fishbelly"};
    return names;
}

void GameSounds::GenerateAll() {
    for (const std::string& name : Makers().names())
        Get(name);
}

double GameSounds::LookupSeconds() { return Makers().lookupSeconds(); }

void GameSounds::PrefetchAll() { Makers().Prefetch(); }

void GameSounds::Prefetch(const std::vector<std::string>& names) { Makers().Prefetch(names); }

void GameSounds::ClearCache() { Makers().Clear(); }

} // namespace game
