#pragma once
// Frame time of the running host: game time, scaled and unscaled steps, the
// global time scale and the fixed physics step.

namespace rt {

class Time final {
public:
    static float time();         // scaled seconds since start (fixed-step time inside physics steps)
    static float unscaledTime(); // real seconds since start
    static float deltaTime();    // scaled step of this frame (the fixed step inside physics steps)
    static float unscaledDeltaTime();
    static float fixedDeltaTime() { return kFixedStep; }
    static float timeScale();
    static void SetTimeScale(float scale);
    static long frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool inPhysicsStep();

    static constexpr float kFixedStep = 0.02f;
    static constexpr int kMaxPhysicsStepsPerFrame = 8;
    static constexpr float kMaxFrameStep = 0.1f; // a long stall counts as this much game time

    // Host side: advance by one frame of real time.
    struct State {
        double time = 0, unscaledTime = 0, fixedTime = 0;
        float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
        double accumulator = 0;
        long frameCount = 0;
        int targetFrameRate = 60;
        bool inPhysics = false;
    };
    static State& state();
    static void Reset();
    static void BeginFrame(float unscaledStep);
    // How many fixed steps this frame runs; each call to BeginPhysicsStep consumes one.
    static int PhysicsStepsDue();
    static void BeginPhysicsStep();
    static void EndPhysicsStep();
};

} // namespace rt
