#include "Content/Sounds/GameSounds.h"

#include "Content/Sounds/DeviceEffects.h"
#include "Content/Sounds/GameEffects.h"
#include "Content/Sounds/GameMusic.h"
#include "Runtime/Core/Log.h"

#include <functional>
#include <map>

namespace game {

namespace {

using Maker = std::function<std::shared_ptr<rt::AudioClip>()>;

const std::map<std::string, Maker>& Makers() {
    static const std::map<std::string, Maker> makers = {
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
        {"mirror", GameEffects::Mirror},
        {"bully_hit", GameEffects::BullyHit},
        {"afterimage", GameEffects::Afterimage},
        {"portal", DeviceEffects::Portal},
        {"torpedo_warning", DeviceEffects::TorpedoWarning},
        {"torpedo_launch", DeviceEffects::TorpedoLaunch},
        {"music_menu", GameMusic::Menu},
        {"music_level", GameMusic::Level},
        {"music_fishbelly", GameMusic::FishBelly},
    };
    return makers;
}

std::map<std::string, std::shared_ptr<rt::AudioClip>>& Cache() {
    static std::map<std::string, std::shared_ptr<rt::AudioClip>> cache;
    return cache;
}

} // namespace

std::shared_ptr<rt::AudioClip> GameSounds::Get(const std::string& name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end())
        return it->second;
    auto maker = Makers().find(name);
    if (maker == Makers().end()) {
        rt::Log::Error("GameSounds: no sound named '{0}'", name);
        return nullptr;
    }
    auto clip = maker->second();
    cache.emplace(name, clip);
    return clip;
}

const std::vector<std::string>& GameSounds::EffectNames() {
    static const std::vector<std::string> names = {"eat",   "hit",     "levelup",   "gameover",  "event",
                                                   "error", "success", "shot",      "teleport",  "stutter",
                                                   "click", "mirror",  "bully_hit", "afterimage",
                                                   "portal", "torpedo_warning", "torpedo_launch"};
    return names;
}

const std::vector<std::string>& GameSounds::MusicNames() {
    static const std::vector<std::string> names = {"music_menu", "music_level", "music_fishbelly"};
    return names;
}

void GameSounds::GenerateAll() {
    for (const auto& entry : Makers())
        Get(entry.first);
}

void GameSounds::ClearCache() { Cache().clear(); }

} // namespace game
