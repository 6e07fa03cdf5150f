// One frame of level "1-1", headless, at the game's own 1/60 s frame, with the fish
// count held at 100, 1,000 and 10,000: without drawing (BM_Level11Frame; with Box2D
// moving every body, BM_Level11FrameBox2DBodies), with every
// frame drawn on a 1280 x 720 software screen (BM_Level11FrameDrawn), and drawn with
// an event running (BM_Level11FrameEvent: the mirror, the current-free events...);
// and the level as it plays by itself, its allocations counted (BM_Level11Play).
//
// The level is the real one (player, referee, spawners, HUD, event manager); the
// extra fish come from the game's own fish templates, made as the spawners make
// them (instantiated, speed, size, facing, picture flipped), inside the timed
// frame: creating fish is part of a frame's work. They are scattered over the band
// fish live in (to just inside |x| = 35, where they leave, and as high as the
// level's fish streams). Before every frame the benchmark tops the crowd up again to
// the count asked for (fish leaving the band remove themselves, and the player eats
// some). The player cannot die, the level cannot be completed and the satiety gauge
// stays empty, so the frame stays a play frame throughout (with the event asked
// for running, started again whenever it ends).
//
// Two bare Box2D worlds step the same bodies in the same run, for the same game
// time (10 steps of 0.02 s a block of 12 frames):
// - box2d_ms: one dynamic sensor box per fish, in Box2D's broad phase, fish-fish
//   pairs refused by the filter afterwards (what a plain Box2D game would do;
//   work the runtime's trigger trees skip);
// - bodies_ms: the same bodies without shapes, moved and integrated only: what
//   Box2D spends on the bodies alone (an island each, its profiling timers included),
//   which the runtime does itself for bodies without fixtures.
// Counters (per frame): level_ms, box2d_ms, bodies_ms, ratio = level / box2d,
// ratio_bodies = level / bodies, per_fish_us = level / fish, layouts (the UI is laid
// out only when something in it changed), allocs (calls to malloc and its kin, any
// thread: fish creation included) and alloc_kb; drawn, also draw_ms (the drawing
// stage alone, HUD and floating texts included) and the last frame's sprites drawn
// and hidden (behind opaque fish in front). A drawn frame is not set against Box2D:
// the two do not do the same work.
// timer_reads: the clock reads of Box2D's profiling timers (b2Timer calls gettimeofday)
// in a level frame, counted in a block of untimed frames after the timed ones, so no
// counting touches a timed frame or a bare world; timer_share: their cost (reads x
// one read's time, measured before the run) over the level frame.
#include "Content/ControlSettings.h"
#include "Content/GameContent.h"
#include "Content/GameTemplates.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/ResourceStore.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/PhysicsWorld.h"
#include "Runtime/Platform/HeadlessDriver.h"
#include "Runtime/Render/Renderer.h"
#include "Runtime/UI/UISystem.h"
#include "Script/Event/UIManager.h"
#include "Script/Fish/Fish.h"
#include "Script/Fish/FishSpawner.h"
#include "Script/LevelControl/LevelCompletionManager.h"
#include "Script/Player/PlayerController.h"
#include "bench/Support/ImportHook.h"

#include "Runtime/Render/SpriteRenderer.h"
#include "Script/Event/EventManager.h"
#include "Script/Fish/FishSpawner.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <sys/time.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

// A malloc-counting hook: every allocation of the process (the game's, SDL's, any
// thread's) goes through here to glibc's own allocator.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace {
std::atomic<std::uint64_t> gAllocs{0}, gAllocBytes{0};
void Counted(std::size_t size) {
    gAllocs.fetch_add(1, std::memory_order_relaxed);
    gAllocBytes.fetch_add(size, std::memory_order_relaxed);
}
} // namespace

extern "C" {
void* malloc(std::size_t size) {
    Counted(size);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    Counted(count * size);
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    Counted(size);
    return __libc_realloc(p, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    Counted(size);
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    Counted(size);
    *out = __libc_memalign(alignment, size);
    return *out ? 0 : 12; // ENOMEM
}
}

// Box2D's profiling timers (b2Timer, built into Debian's libbox2d) read the clock with
// gettimeofday. Their reads are counted in an untimed pass of their own, with
// libbox2d's import of gettimeofday pointed at this counter for that pass only: the
// timed frames and both bare worlds call the clock as they always do.
namespace {
std::uint64_t gClockReads = 0; // Box2D runs on the main thread only
int CountedClockRead(struct timeval* tv, void* tz) {
    ++gClockReads;
    return gettimeofday(tv, tz);
}

// What one of those reads costs, in milliseconds.
double ClockReadMs() {
    constexpr int kReads = 200000;
    timeval tv{};
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kReads; ++i)
        gettimeofday(&tv, nullptr);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / kReads;
}
} // namespace

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 0.02f;
constexpr int kBlock = 12;     // frames
constexpr int kBareSteps = 10; // physics steps in those frames

// Where the extra fish go: the band fish live in (to just inside the edge where
// they leave) and the height of the level's fish streams.
struct Band {
    float halfWidth, halfHeight;
};

Band LevelBand() {
    auto* spawner = rt::FindFirst<game::FishSpawner>();
    return {game::Fish::kFieldHalfWidth - 1, spawner ? spawner->spawnLineLength / 2 : 4};
}

struct Placement {
    int kind; // index into the fish kinds
    float x, y;
    bool right;
};

class Scatter final {
public:
    Scatter(unsigned seed, Band band) : rng_(seed), band_(band) {}
    Placement Next(int kinds) {
        std::uniform_int_distribution<int> kind(0, kinds - 1);
        std::uniform_real_distribution<float> x(-band_.halfWidth, band_.halfWidth);
        std::uniform_real_distribution<float> y(-band_.halfHeight, band_.halfHeight);
        int k = kind(rng_);
        float px = x(rng_);
        float py = y(rng_);
        return {k, px, py, (rng_() & 1u) != 0};
    }
    Band band() const { return band_; }

private:
    std::mt19937 rng_;
    Band band_;
};

// Tops the level's crowd up to `count` fish.
void TopUp(std::size_t count, Scatter& scatter) {
    int kinds = 0;
    const game::FishKind* kind = game::GameTemplates::Kinds(kinds);
    auto& store = rt::ResourceStore::Instance();
    for (std::size_t have = rt::Scene::Current().CountOf<game::Fish>(); have < count; ++have) {
        Placement p = scatter.Next(kinds);
        const game::FishKind& k = kind[p.kind];
        rt::SceneObject* o = rt::Instantiate(*store.FindTemplate(k.templateName), {p.x, p.y, 0});
        auto* fish = o ? o->GetComponent<game::Fish>() : nullptr;
        if (!fish)
            continue;
        // As FishSpawner::SpawnOne makes a fish.
        fish->moveSpeed = k.speed;
        fish->size = k.size;
        fish->moveRight = p.right;
        if (p.right)
            if (auto* sr = o->GetComponent<rt::SpriteRenderer>())
                sr->flipX = true;
        fish->ApplySize();
    }
}

struct BareWorld {
    // box: the fish templates' collider at scale 1; fishMeet: whether fish touch
    // fish, as the level's layers say.
    // shapes false: the bodies alone, no fixtures.
    BareWorld(std::size_t count, Scatter& scatter, rt::Vec2 box, bool fishMeet, bool shapes)
        : world(b2Vec2(0, 0)), halfWidth(scatter.band().halfWidth) {
        world.SetAllowSleeping(false);
        int kinds = 0;
        const game::FishKind* kind = game::GameTemplates::Kinds(kinds);
        for (std::size_t i = 0; i < count; ++i) {
            Placement p = scatter.Next(kinds);
            const game::FishKind& k = kind[p.kind];
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.position.Set(p.x, p.y);
            bd.gravityScale = 0;
            bd.fixedRotation = true;
            b2Body* body = world.CreateBody(&bd);
            if (!shapes) {
                body->SetLinearVelocity({p.right ? k.speed : -k.speed, 0});
                bodies.push_back(body);
                continue;
            }
            b2PolygonShape shape;
            shape.SetAsBox(box.x * k.size / 2, box.y * k.size / 2);
            b2FixtureDef fd;
            fd.shape = &shape;
            fd.density = 1;
            fd.isSensor = true;
            fd.filter.groupIndex = fishMeet ? 0 : -1; // one negative group never meets itself
            body->CreateFixture(&fd);
            body->SetLinearVelocity({p.right ? k.speed : -k.speed, 0});
            bodies.push_back(body);
        }
    }
    void Step() {
        // Fish that leave one end come back at the other, so the count holds.
        for (b2Body* body : bodies) {
            b2Vec2 p = body->GetPosition();
            if (p.x > halfWidth || p.x < -halfWidth)
                body->SetTransform({-p.x, p.y}, 0);
        }
        world.Step(kStep, rt::PhysicsWorld::kVelocityIterations, rt::PhysicsWorld::kPositionIterations);
    }

    b2World world;
    float halfWidth;
    std::vector<b2Body*> bodies;
};

// A play frame throughout: no completion, no events, and no game over. Before
// every block the player is put back as it started (three lives, level 1, its
// start size): a hit makes it invincible for longer than a block lasts, and it
// never grows to swallow the crowd.
class PlayHold final {
public:
    PlayHold() {
        if (auto* player = rt::FindFirst<game::PlayerController>()) {
            size_ = player->size;
            scale_ = player->transform().localScale();
        }
    }
    void Apply() const {
        if (auto* player = rt::FindFirst<game::PlayerController>()) {
            player->lives = 3;
            player->level = 1;
            player->size = size_;
            player->fishEatenCount = player->baseFishCountForLevel = 0;
            player->transform().SetLocalScale(scale_);
        }
        if (auto* completion = rt::FindFirst<game::LevelCompletionManager>())
            completion->targetScore = INT_MAX;
        if (game::UIManager* ui = game::UIManager::Instance())
            ui->satietyPerFish = 0;
    }

private:
    float size_ = 1;
    rt::Vec3 scale_{1, 1, 1};
};

void Setup() {
    rt::Log::SetConsoleEnabled(false);
    auto& settings = rt::SettingsStore::Instance();
    settings.CloseInMemory();
    settings.DeleteAll();
    settings.SetInt("HasSeenTutorial", 1);
    game::ControlSettings::Set(game::ControlMode::Pointer);
    game::GameContent::Register();
}

// Keeps the event asked for running: started again whenever it has ended.
void KeepEvent(game::GameEventType type) {
    if (type == game::GameEventType::None)
        return;
    auto* events = rt::FindFirst<game::EventManager>();
    if (!events || events->IsEventTypeActive(type))
        return;
    events->TriggerEvent(type, game::EventManager::GetEventDisplayName(type), 1000);
}

void RunLevel(benchmark::State& state, bool draw, game::GameEventType event) {
    Setup();
    const auto count = static_cast<std::size_t>(state.range(0));
    rt::HeadlessDriver driver({.timeStep = kFrame, .seed = 11, .render = draw});
    driver.Load("1-1");
    driver.StepSeconds(3); // the enter fade
    const PlayHold hold;
    hold.Apply();
    driver.log().Clear();
    const Band band = LevelBand();
    Scatter scatter(1234, band);
    TopUp(count, scatter);
    game::Fish* sample = rt::FindFirst<game::Fish>();
    const auto* box = sample->GetComponent<rt::BoxCollider>();
    const int fishLayer = sample->object().layer();
    const rt::Vec2 boxSize = box ? box->size() : rt::Vec2{1, 1};
    const bool fishMeet = rt::PhysicsWorld::LayersCollide(fishLayer, fishLayer);
    Scatter bareScatter(1234, band), bodiesScatter(1234, band);
    BareWorld bare(count, bareScatter, boxSize, fishMeet, true);
    BareWorld bodies(count, bodiesScatter, boxSize, fishMeet, false);
    KeepEvent(event);
    driver.Step(kBlock);
    for (int i = 0; i < kBareSteps; ++i) {
        bare.Step();
        bodies.Step();
    }

    using Clock = std::chrono::steady_clock;
    double levelSeconds = 0, box2dSeconds = 0, bodiesSeconds = 0, drawMs = 0;
    std::uint64_t allocs = 0, allocBytes = 0;
    const double clockReadMs = ClockReadMs();
    const std::uint64_t layoutsBefore = rt::UISystem::Get().layout().builds();
    auto& renderer = driver.host().Module<rt::Renderer>();
    for (auto _ : state) {
        hold.Apply();
        KeepEvent(event);
        driver.log().Clear();
        double level = 0;
        for (int frame = 0; frame < kBlock; ++frame) {
            const std::uint64_t a0 = gAllocs.load(), b0 = gAllocBytes.load();
            auto t0 = Clock::now();
            TopUp(count, scatter); // the count holds in every frame, fish made as the spawners make them
            driver.Step(1);
            level += std::chrono::duration<double>(Clock::now() - t0).count();
            allocs += gAllocs.load() - a0;
            allocBytes += gAllocBytes.load() - b0;
            drawMs += renderer.stats().milliseconds;
        }
        auto t1 = Clock::now();
        for (int i = 0; i < kBareSteps; ++i)
            bare.Step();
        auto t2 = Clock::now();
        for (int i = 0; i < kBareSteps; ++i)
            bodies.Step();
        auto t3 = Clock::now();
        levelSeconds += level;
        box2dSeconds += std::chrono::duration<double>(t2 - t1).count();
        bodiesSeconds += std::chrono::duration<double>(t3 - t2).count();
        state.SetIterationTime(level / kBlock);
    }
    double frames = static_cast<double>(state.iterations()) * kBlock;
    // Box2D's clock reads, counted in frames of their own after the timed ones.
    double readsPerFrame = 0;
    {
        const bench::ImportHook hook("libbox2d", "gettimeofday", reinterpret_cast<void*>(&CountedClockRead));
        hold.Apply();
        KeepEvent(event);
        gClockReads = 0;
        for (int frame = 0; frame < kBlock; ++frame) {
            TopUp(count, scatter);
            driver.Step(1);
        }
        readsPerFrame = hook.installed() ? static_cast<double>(gClockReads) / kBlock : -1;
    }
    state.counters["level_ms"] = levelSeconds / frames * 1e3;
    state.counters["per_fish_us"] = levelSeconds / frames * 1e6 / static_cast<double>(count);
    if (!draw) {
        state.counters["box2d_ms"] = box2dSeconds / frames * 1e3; // per frame: 5/6 of a step
        state.counters["bodies_ms"] = bodiesSeconds / frames * 1e3;
        state.counters["ratio"] = box2dSeconds > 0 ? levelSeconds / box2dSeconds : 0;
        state.counters["ratio_bodies"] = bodiesSeconds > 0 ? levelSeconds / bodiesSeconds : 0;
    }
    state.counters["layouts"] =
        static_cast<double>(rt::UISystem::Get().layout().builds() - layoutsBefore) / frames;
    state.counters["allocs"] = static_cast<double>(allocs) / frames;
    state.counters["alloc_kb"] = static_cast<double>(allocBytes) / frames / 1024;
    // Box2D's timers in the level frame: their clock reads, and those reads' share of the frame.
    // (-1: the counter could not be put in place on this system.)
    state.counters["timer_reads"] = readsPerFrame;
    state.counters["timer_share"] = levelSeconds > 0 && readsPerFrame >= 0
                                        ? readsPerFrame * clockReadMs / (levelSeconds * 1e3 / frames)
                                        : 0;
    if (draw) {
        state.counters["draw_ms"] = drawMs / frames;
        state.counters["drawn"] = renderer.stats().drawn;
        state.counters["hidden"] = renderer.stats().occluded;
    }
    state.counters["fish"] = static_cast<double>(rt::Scene::Current().CountOf<game::Fish>());
}

// The level as it plays by itself, drawn: its own spawners and fish, the player
// idle, the satiety gauge filling and events starting as they do. Frames from
// the tenth second on (pictures made, the first fish in).
void BM_Level11Play(benchmark::State& state) {
    Setup();
    rt::HeadlessDriver driver({.timeStep = kFrame, .seed = 11, .render = true});
    driver.Load("1-1");
    driver.StepSeconds(10);
    auto& renderer = driver.host().Module<rt::Renderer>();
    std::uint64_t allocs = 0, allocBytes = 0, frames = 0;
    double drawMs = 0;
    for (auto _ : state) {
        driver.log().Clear();
        const std::uint64_t a0 = gAllocs.load(), b0 = gAllocBytes.load();
        auto t0 = std::chrono::steady_clock::now();
        driver.Step(1);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        allocs += gAllocs.load() - a0;
        allocBytes += gAllocBytes.load() - b0;
        drawMs += renderer.stats().milliseconds;
        ++frames;
        state.SetIterationTime(seconds);
    }
    const double n = static_cast<double>(frames);
    state.counters["allocs"] = static_cast<double>(allocs) / n;
    state.counters["alloc_kb"] = static_cast<double>(allocBytes) / n / 1024;
    state.counters["draw_ms"] = drawMs / n;
    state.counters["fish"] = static_cast<double>(rt::Scene::Current().CountOf<game::Fish>());
}

void BM_Level11Frame(benchmark::State& state) { RunLevel(state, false, game::GameEventType::None); }
// The same frame with Box2D moving every body, fish and devices too (as before the
// runtime moved the bodies without fixtures itself).
void BM_Level11FrameBox2DBodies(benchmark::State& state) {
    rt::PhysicsWorld::SetRuntimeBodies(false);
    RunLevel(state, false, game::GameEventType::None);
    rt::PhysicsWorld::SetRuntimeBodies(true);
}
void BM_Level11FrameDrawn(benchmark::State& state) { RunLevel(state, true, game::GameEventType::None); }
void BM_Level11FrameEvent(benchmark::State& state) {
    RunLevel(state, true, static_cast<game::GameEventType>(state.range(1)));
}

} // namespace

BENCHMARK(BM_Level11Frame)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Level11FrameBox2DBodies)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Level11FrameDrawn)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// {fish, event}: 3 the mirror, 4 faster fish, 6 the stutter, 1 the blind box.
BENCHMARK(BM_Level11FrameEvent)
    ->Args({1000, 3})
    ->Args({1000, 4})
    ->Args({1000, 6})
    ->Args({1000, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// 1,800 frames: half a minute of play.
BENCHMARK(BM_Level11Play)->Iterations(1800)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
