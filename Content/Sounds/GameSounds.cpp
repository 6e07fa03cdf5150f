#include "Content/Sounds/GameSounds.h"

#include "Content/Sounds/EventEffects.h"
#include "Content/Sounds/GameEffects.h"
#include "Content/Sounds/GameMusic.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/ResourceStore.h"

#include <algorithm>
#include <functional>
#include <map>

namespace game {

namespace {

using Maker = std::function<std::shared_ptr<rt::AudioClip>()>;

const std::map<std::string, Maker>& EffectMakers() {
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
        {"life_lost", EventEffects::LifeLost},
        {"invincibility", EventEffects::Invincibility},
        {"mirror", EventEffects::Mirror},
        {"bully_hit", EventEffects::BullyHit},
        {"bully_defeat", EventEffects::BullyDefeat},
        {"torpedo_warning", EventEffects::TorpedoWarning},
        {"torpedo_launch", EventEffects::TorpedoLaunch},
        {"torpedo_blast", EventEffects::TorpedoBlast},
        {"puzzle_success", EventEffects::PuzzleSuccess},
        {"puzzle_error", EventEffects::PuzzleError},
        {"button", EventEffects::Button},
        {"portal", EventEffects::Portal},
        {"swallow", EventEffects::Swallow},
        {"speed_boost", EventEffects::SpeedBoost},
        {"invert", EventEffects::Invert},
        {"acceleration", EventEffects::Acceleration},
        {"blind_box", EventEffects::BlindBox},
        {"material_loss", EventEffects::MaterialLoss},
        {"eat_inverted", EventEffects::EatInverted},
        {"afterimage_eat", EventEffects::AfterimageEat},
        {"gap_fill", EventEffects::GapFill},
        {"bully_eat", EventEffects::BullyEat},
    };
    return makers;
}

const std::map<std::string, Maker>& MusicMakers() {
    static const std::map<std::string, Maker> makers = {
        {"music_menu", GameMusic::Menu},           {"music_1-1", GameMusic::Level11},
        {"music_1-2", GameMusic::Level12},         {"music_1-3", GameMusic::Level13},
        {"music_fishbelly", GameMusic::FishBelly},
    };
    return makers;
}

std::string Canonical(const std::string& name) { return name == "music_level" ? "music_1-1" : name; }

std::map<std::string, std::shared_ptr<rt::AudioClip>>& Cache() {
    static std::map<std::string, std::shared_ptr<rt::AudioClip>> cache;
    return cache;
}

} // namespace

bool GameSounds::IsMusic(const std::string& name) { return MusicMakers().contains(Canonical(name)); }

bool GameSounds::Has(const std::string& name) { return IsMusic(name) || EffectMakers().contains(name); }

std::shared_ptr<rt::AudioClip> GameSounds::Get(const std::string& requested) {
    const std::string name = Canonical(requested);
    if (auto music = MusicMakers().find(name); music != MusicMakers().end())
        return rt::ResourceStore::Instance().Cached<rt::AudioClip>("sound:" + name, music->second);
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end())
        return it->second;
    auto maker = EffectMakers().find(name);
    if (maker == EffectMakers().end()) {
        rt::Log::Error("GameSounds: no sound named '{0}'", requested);
        return nullptr;
    }
    auto clip = maker->second();
    cache.emplace(name, clip);
    return clip;
}

const std::vector<std::string>& GameSounds::EffectNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& entry : EffectMakers())
            out.push_back(entry.first);
        return out;
    }();
    return names;
}

const std::vector<std::string>& GameSounds::MusicNames() {
    static const std::vector<std::string> names = {"music_menu", "music_1-1", "music_1-2", "music_1-3",
                                                   "music_fishbelly"};
    return names;
}

void GameSounds::GenerateAll() {
    for (const auto& entry : EffectMakers())
        Get(entry.first);
}

void GameSounds::ClearCache() {
    Cache().clear();
    rt::ResourceStore::Instance().UnloadUnused(); // music nothing plays any more
}

} // namespace game
