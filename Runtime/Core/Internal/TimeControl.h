#pragma once
// The host's side of rt::Time: its state and the calls that advance it. Only the
// runtime includes this header (the layer check refuses it elsewhere).
namespace rt {

class TimeControl final {
public:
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
    // Advance by one frame of real time.
    static void BeginFrame(float unscaledStep);
    // How many fixed steps this frame runs; each call to BeginPhysicsStep consumes one.
    static int PhysicsStepsDue();
    static void BeginPhysicsStep();
    static void EndPhysicsStep();
};

} // namespace rt
