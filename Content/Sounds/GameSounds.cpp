#include "Content/Sounds/GameSounds.h"

#include "Content/Sounds/EventEffects.h"
#include "Content/Sounds/GameEffects.h"
#include "Content/Sounds/GameMusic.h"
#include "Runtime/Core/GeneratorRegistry.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/ResourceStore.h"
#include "Runtime/Core/WorkerPool.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <mutex>

namespace game {

namespace {

using Clip = std::shared_ptr<rt::AudioClip>;
using Makers = rt::GeneratorRegistry<Clip>;

// Synthesis is pure, so a clip made ahead on a worker thread is the one the main
// thread would have made; a new entry in these tables is made lazily and
// prefetched by itself.
Makers& EffectMakers() {
    static Makers makers({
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
    });
    return makers;
}

// One track is made at a time: making one holds its loop as float besides the
// finished 16-bit samples (about 50 MB for a moment), and it uses several threads
// of its own anyway.
Makers::Generator OneAtATime(Clip (*make)()) {
    return [make] {
        static std::mutex making;
        std::lock_guard lock(making);
        return make();
    };
}

// Music is taken out on first use into the resource store, whose cache lets a track
// nothing plays any more go; a later use makes it again.
Makers& MusicMakers() {
    static Makers makers({
        {"music_menu", OneAtATime(GameMusic::Menu)},
        {"music_1-1", OneAtATime(GameMusic::Level11)},
        {"music_1-2", OneAtATime(GameMusic::Level12)},
        {"music_1-3", OneAtATime(GameMusic::Level13)},
        {"music_fishbelly", OneAtATime(GameMusic::FishBelly)},
    });
    return makers;
}

std::string Canonical(const std::string& name) { return name == "music_level" ? "music_1-1" : name; }

double musicWaitSeconds = 0; // Get waiting for music on the main thread

} // namespace

bool GameSounds::IsMusic(const std::string& name) { return MusicMakers().Has(Canonical(name)); }

bool GameSounds::Has(const std::string& name) { return IsMusic(name) || EffectMakers().Has(name); }

std::shared_ptr<rt::AudioClip> GameSounds::Get(const std::string& requested) {
    if (EffectMakers().Has(requested))
        return GetEffect(requested); // made here if nobody has started it
    Clip clip = Later(requested);
    if (clip && !clip->ready()) {
        const auto start = std::chrono::steady_clock::now();
        clip->WaitUntilReady();
        musicWaitSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return clip;
}

std::shared_ptr<rt::AudioClip> GameSounds::Later(const std::string& requested) {
    const std::string name = Canonical(requested);
    if (MusicMakers().Has(name))
        return rt::ResourceStore::Instance().Cached<rt::AudioClip>("sound:" + name, [&]() -> Clip {
            return rt::AudioClip::Pending(name, MusicMakers().TakeLater(name, rt::WorkerPool::Background()));
        });
    if (!EffectMakers().Has(name)) {
        rt::Log::Error("GameSounds: no sound named '{0}'", requested);
        return nullptr;
    }
    std::shared_future<Clip> made = EffectMakers().GetLater(name, rt::WorkerPool::Background());
    if (made.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        return made.get();
    return rt::AudioClip::Pending(name, std::move(made));
}

std::shared_ptr<rt::AudioClip> GameSounds::GetEffect(const std::string& name) {
    const Clip* clip = EffectMakers().Get(name);
    if (!clip) {
        rt::Log::Error("GameSounds: no sound named '{0}'", name);
        return nullptr;
    }
    return *clip;
}

const std::vector<std::string>& GameSounds::EffectNames() { return EffectMakers().names(); }

const std::vector<std::string>& GameSounds::MusicNames() {
    static const std::vector<std::string> names = {"music_menu", "music_1-1", "music_1-2", "music_1-3",
                                                   "music_fishbelly"};
    return names;
}

void GameSounds::GenerateAll() {
    for (const std::string& name : EffectMakers().names())
        Get(name);
}

double GameSounds::LookupSeconds() {
    return EffectMakers().lookupSeconds() + MusicMakers().lookupSeconds() + musicWaitSeconds;
}

// On the background pool: no frame waits for a sound (scenes take pending clips that
// play once made), and on a small machine sounds must not slow the pictures a scene
// waits for.
void GameSounds::PrefetchAll() {
    EffectMakers().Prefetch(rt::WorkerPool::Background());
    MusicMakers().Prefetch(rt::WorkerPool::Background());
}

void GameSounds::Prefetch(const std::vector<std::string>& names) {
    std::vector<std::string> canonical;
    for (const std::string& name : names)
        canonical.push_back(Canonical(name));
    EffectMakers().Prefetch(canonical, rt::WorkerPool::Background());
    MusicMakers().Prefetch(canonical, rt::WorkerPool::Background());
}

void GameSounds::ClearCache() {
    EffectMakers().Clear();
    rt::ResourceStore::Instance().UnloadUnused(); // music nothing plays any more
}

} // namespace game
