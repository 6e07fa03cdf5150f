// One frame of level "1-1", headless, at the game's own 1/60 s frame, with the fish
// count held at 100, 1,000 and 10,000, against a bare Box2D world stepping the same
// bodies in the same run: without drawing (BM_Level11Frame) and with every frame
// drawn on a 1280 x 720 software screen (BM_Level11FrameDrawn).
//
// The level is the real one (player, referee, spawners, HUD, event manager); the
// extra fish come from the game's own fish templates, instantiated here by the
// benchmark, so the game's code carries nothing for it. They are scattered over
// the band fish live in (to just inside |x| = 35, where they leave, and as high
// as the level's fish streams) and swim at their kind's speed. Before every timed
// frame (outside the timing) the benchmark tops the crowd up again to the count asked for (fish leaving
// the band remove themselves, and the player eats some). The player cannot die,
// the level cannot be completed and the satiety gauge stays empty, so the frame
// stays a play frame throughout.
//
// The bare world holds one dynamic sensor box per fish, of the same size and
// speed, wrapping round at the band's ends; its fish meet each other exactly when
// the level's fish do (the game's layers keep them apart), so both do the same
// physics work. Counters: milliseconds per frame of the level and per step of
// bare Box2D, their ratio (level / Box2D), the UI layouts a frame (the UI is laid
// out only when something in it changed), and the fish in the scene at the end.
// A block is 12 frames of 1/60 s: 0.2 s of game time, which is 10 physics steps of
// 0.02 s, so the bare world steps 10 times a block.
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

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <random>
#include <vector>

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
        rt::SceneObject* o = rt::Instantiate(*store.FindTemplate(kind[p.kind].templateName), {p.x, p.y, 0});
        if (auto* fish = o ? o->GetComponent<game::Fish>() : nullptr)
            fish->moveRight = p.right;
    }
}

struct BareWorld {
    // box: the fish templates' collider at scale 1; fishMeet: whether fish touch
    // fish, as the level's layers say.
    BareWorld(std::size_t count, Scatter& scatter, rt::Vec2 box, bool fishMeet)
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

void RunLevel(benchmark::State& state, bool draw) {
    rt::Log::SetConsoleEnabled(false);
    const auto count = static_cast<std::size_t>(state.range(0));
    auto& settings = rt::SettingsStore::Instance();
    settings.CloseInMemory();
    settings.SetInt("HasSeenTutorial", 1);
    game::ControlSettings::Set(game::ControlMode::Pointer);
    game::GameContent::Register();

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
    Scatter bareScatter(1234, band);
    BareWorld bare(count, bareScatter, box ? box->size() : rt::Vec2{1, 1},
                   rt::PhysicsWorld::LayersCollide(fishLayer, fishLayer));
    driver.Step(kBlock);
    for (int i = 0; i < kBareSteps; ++i)
        bare.Step();

    using Clock = std::chrono::steady_clock;
    double levelSeconds = 0, box2dSeconds = 0, drawMs = 0;
    const std::uint64_t layoutsBefore = rt::UISystem::Get().layout().builds();
    auto& renderer = driver.host().Module<rt::Renderer>();
    for (auto _ : state) {
        hold.Apply();
        driver.log().Clear();
        double level = 0;
        for (int frame = 0; frame < kBlock; ++frame) {
            TopUp(count, scatter); // the count holds in every timed frame
            auto t0 = Clock::now();
            driver.Step(1);
            level += std::chrono::duration<double>(Clock::now() - t0).count();
            drawMs += renderer.stats().milliseconds;
        }
        auto t1 = Clock::now();
        for (int i = 0; i < kBareSteps; ++i)
            bare.Step();
        auto t2 = Clock::now();
        levelSeconds += level;
        box2dSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(level / kBlock);
    }
    double frames = static_cast<double>(state.iterations()) * kBlock;
    state.counters["level_ms"] = levelSeconds / frames * 1e3;
    state.counters["box2d_ms"] = box2dSeconds / frames * 1e3; // per frame: 5/6 of a step
    state.counters["ratio"] = box2dSeconds > 0 ? levelSeconds / box2dSeconds : 0;
    state.counters["layouts"] =
        static_cast<double>(rt::UISystem::Get().layout().builds() - layoutsBefore) / frames;
    if (draw) {
        state.counters["draw_ms"] = drawMs / frames;
        state.counters["drawn"] = renderer.stats().drawn;
        state.counters["hidden"] = renderer.stats().occluded;
    }
    state.counters["fish"] = static_cast<double>(rt::Scene::Current().CountOf<game::Fish>());
}

void BM_Level11Frame(benchmark::State& state) { RunLevel(state, false); }
void BM_Level11FrameDrawn(benchmark::State& state) { RunLevel(state, true); }

} // namespace

BENCHMARK(BM_Level11Frame)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Level11FrameDrawn)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
