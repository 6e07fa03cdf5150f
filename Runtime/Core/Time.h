#pragma once
// Frame time of the running host: game time, scaled and unscaled steps, the
// global time scale and the fixed physics step. The host advances it
// (Runtime/Core/Internal/TimeControl.h); everyone else only reads it and sets the scale.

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
};

} // namespace rt
