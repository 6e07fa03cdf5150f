// Fish swimming across a 70 x 40 area with trigger colliders, their velocities set on
// every physics step: stepped through the runtime (host, components, contact
// delivery) and, in the same run, by a bare Box2D world holding the same bodies.
// Counters: milliseconds per step of each and their ratio (runtime / Box2D alone);
// the reported time is the runtime's per step, the CPU column covers both blocks.
#include "Runtime/Core/Host.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Physics/CircleCollider.h"
#include "Runtime/Physics/PhysicsBody.h"
#include "Runtime/Physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <random>
#include <vector>

namespace {

constexpr float kWidth = 70;
constexpr float kHeight = 40;
constexpr float kRadius = 0.4f;
constexpr float kStep = 0.02f;
constexpr int kWarmUpSteps = 50;
constexpr int kBlock = 10;

struct Start {
    rt::Vec2 position, velocity;
};

std::vector<Start> Starts(int count) {
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> x(0, kWidth), y(0, kHeight), speed(1, 4), drift(-0.5f, 0.5f);
    std::vector<Start> out;
    for (int i = 0; i < count; ++i)
        out.push_back({{x(rng), y(rng)}, {(i % 2 ? 1 : -1) * speed(rng), drift(rng)}});
    return out;
}

// Turns back at the edges, so the crowd stays as dense as it started.
rt::Vec2 Bounce(rt::Vec2 p, rt::Vec2 v) {
    if ((p.x < 0 && v.x < 0) || (p.x > kWidth && v.x > 0))
        v.x = -v.x;
    if ((p.y < 0 && v.y < 0) || (p.y > kHeight && v.y > 0))
        v.y = -v.y;
    return v;
}

class Swimmer final : public rt::Component {
public:
    rt::Vec2 velocity;
    int touches = 0;

protected:
    void OnStart() override { body_ = GetComponent<rt::PhysicsBody>(); }
    void PhysicsStep() override {
        rt::PhysicsBody* body = body_.get();
        if (!body)
            return;
        velocity = Bounce(body->position(), velocity);
        body->SetVelocity(velocity);
    }
    void TriggerBegin(rt::Collider&) override { ++touches; }

private:
    rt::Ref<rt::PhysicsBody> body_;
};

class CountingListener final : public b2ContactListener {
public:
    void BeginContact(b2Contact*) override { ++touches; }
    int touches = 0;
};

struct BareWorld {
    explicit BareWorld(const std::vector<Start>& starts) : world(b2Vec2(0, 0)) {
        world.SetAllowSleeping(false);
        world.SetContactListener(&listener);
        for (const Start& s : starts) {
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.position.Set(s.position.x, s.position.y);
            bd.gravityScale = 0;
            b2Body* body = world.CreateBody(&bd);
            b2CircleShape circle;
            circle.m_radius = kRadius;
            b2FixtureDef fd;
            fd.shape = &circle;
            fd.density = 1;
            fd.isSensor = true;
            body->CreateFixture(&fd);
            bodies.push_back(body);
            velocities.push_back(s.velocity);
        }
    }
    void Step() {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            const b2Vec2& p = bodies[i]->GetPosition();
            velocities[i] = Bounce({p.x, p.y}, velocities[i]);
            bodies[i]->SetLinearVelocity({velocities[i].x, velocities[i].y});
        }
        world.Step(kStep, rt::PhysicsWorld::kVelocityIterations, rt::PhysicsWorld::kPositionIterations);
    }

    CountingListener listener;
    b2World world;
    std::vector<b2Body*> bodies;
    std::vector<rt::Vec2> velocities;
};

void BM_FishSwimming(benchmark::State& state) {
    rt::Log::SetConsoleEnabled(false);
    const auto starts = Starts(static_cast<int>(state.range(0)));
    rt::Host host;
    rt::PhysicsWorld::Current().SetGravity({0, 0});
    for (const Start& s : starts) {
        auto& fish = host.scene().CreateObject("fish");
        fish.transform().SetPosition(s.position);
        fish.AddComponent<rt::PhysicsBody>(rt::PhysicsBodyDef{.gravityScale = 0});
        fish.AddComponent<rt::CircleCollider>(kRadius, rt::ColliderDef{.isTrigger = true});
        fish.AddComponent<Swimmer>().velocity = s.velocity;
    }
    BareWorld bare(starts);
    for (int i = 0; i < kWarmUpSteps; ++i) {
        host.Frame(kStep);
        bare.Step();
    }

    // Each iteration runs a block of steps of each in turn, so neither is measured
    // straight after the other has filled the caches with its own data.
    using Clock = std::chrono::steady_clock;
    double runtimeSeconds = 0, box2dSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kBlock; ++i)
            host.Frame(kStep);
        auto t1 = Clock::now();
        for (int i = 0; i < kBlock; ++i)
            bare.Step();
        auto t2 = Clock::now();
        double runtime = std::chrono::duration<double>(t1 - t0).count();
        runtimeSeconds += runtime;
        box2dSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(runtime / kBlock);
    }
    double steps = static_cast<double>(state.iterations()) * kBlock;
    state.counters["runtime_ms"] = runtimeSeconds / steps * 1e3;
    state.counters["box2d_ms"] = box2dSeconds / steps * 1e3;
    state.counters["ratio"] = box2dSeconds > 0 ? runtimeSeconds / box2dSeconds : 0;
    state.counters["contacts"] = static_cast<double>(bare.world.GetContactCount());
}

BENCHMARK(BM_FishSwimming)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
