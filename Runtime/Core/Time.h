#pragma once
// Frame time of the running host: game time, scaled and unscaled steps, the
// global time scale and the fixed physics step. The host advances it
// (Runtime/Core/Internal/TimeControl.h); everyone else only reads it and sets the scale.

namespace rt {

// The clock between two frames: enough to start a recorded run again at the same
// times, to the bit (what a frame computes from them depends on their size).
struct ClockState {
    double time = 0, unscaledTime = 0, fixedTime = 0, accumulator = 0;
    float timeScale = 1;
    long frameCount = 0;
    bool operator==(const ClockState&) const = default;
};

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

    // For replays: the clock now, and a clock put back between frames.
    static ClockState Capture();
    static void Restore(const ClockState& clock);

    static constexpr float kFixedStep = 0.02f;
    static constexpr int kMaxPhysicsStepsPerFrame = 8;
    static constexpr float kMaxFrameStep = 0.1f; // a long stall counts as this much game time
};

} // namespace rt
