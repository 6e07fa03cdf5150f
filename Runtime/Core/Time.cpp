/*
 * Keeps the game's clocks in one static state, which Time reads and TimeControl moves forward.
 * BeginFrame adds the frame's scaled length to the accumulator, PhysicsStepsDue turns that into a
 * count of fixed steps, and each step runs between BeginPhysicsStep and EndPhysicsStep. Between
 * those two, time and deltaTime give the physics clock instead of the frame's.
 */
#include "Runtime/Core/Time.h"

#include "Runtime/Core/Internal/TimeControl.h"

#include <algorithm>

namespace rt {

namespace {
TimeControl::State& S() { return TimeControl::state(); }
} // namespace

TimeControl::State& TimeControl::state() {
    static State s;
    return s;
}

void TimeControl::Reset() { S() = State{}; }

float Time::time() { return static_cast<float>(S().inPhysics ? S().fixedTime : S().time); }
float Time::unscaledTime() { return static_cast<float>(S().unscaledTime); }
float Time::deltaTime() { return S().inPhysics ? kFixedStep : S().deltaTime; }
float Time::unscaledDeltaTime() { return S().unscaledDeltaTime; }
float Time::timeScale() { return S().timeScale; }
// At zero, deltaTime is 0 from the next frame and no physics time builds up, while the unscaled
// clock runs on.
void Time::SetTimeScale(float scale) { S().timeScale = std::max(0.0f, scale); }
long Time::frameCount() { return S().frameCount; }
int Time::targetFrameRate() { return S().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
bool Time::inPhysicsStep() { return S().inPhysics; }

ClockState Time::Capture() {
    const TimeControl::State& s = S();
    return {.time = s.time,
            .unscaledTime = s.unscaledTime,
            .fixedTime = s.fixedTime,
            .accumulator = s.accumulator,
            .timeScale = s.timeScale,
            .frameCount = s.frameCount};
}

// The delta times, target frame rate and physics flag are not captured, so they keep their current
// values.
void Time::Restore(const ClockState& c) {
    TimeControl::State& s = S();
    s.time = c.time;
    s.unscaledTime = c.unscaledTime;
    s.fixedTime = c.fixedTime;
    s.accumulator = c.accumulator;
    s.timeScale = std::max(0.0f, c.timeScale);
    s.frameCount = c.frameCount;
}

void TimeControl::BeginFrame(float unscaledStep) {
    TimeControl::State& s = S();
    float step = std::clamp(unscaledStep, 0.0f, Time::kMaxFrameStep);
    s.unscaledDeltaTime = step;
    s.deltaTime = step * s.timeScale;
    s.unscaledTime += step;
    s.time += s.deltaTime;
    s.accumulator += s.deltaTime;
    ++s.frameCount;
}

// Only counts the steps; BeginPhysicsStep takes their time off. With 0.05 s gathered and 0.02 s
// steps this gives 2, leaving 0.01 s for later frames.
int TimeControl::PhysicsStepsDue() {
    TimeControl::State& s = S();
    // A small epsilon so that 0.02 s frames run exactly one step each.
    int due = static_cast<int>((s.accumulator + 1e-7) / Time::kFixedStep);
    if (due > Time::kMaxPhysicsStepsPerFrame) {
        // Drop the backlog rather than spiral: game time then runs slower than real time.
        s.accumulator = Time::kMaxPhysicsStepsPerFrame * static_cast<double>(Time::kFixedStep);
        due = Time::kMaxPhysicsStepsPerFrame;
    }
    return due;
}

void TimeControl::BeginPhysicsStep() {
    TimeControl::State& s = S();
    s.inPhysics = true;
    s.fixedTime += Time::kFixedStep;
    // The epsilon can grant a step when slightly less than a full one is gathered, hence the floor
    // at zero.
    s.accumulator = std::max(0.0, s.accumulator - Time::kFixedStep);
}

void TimeControl::EndPhysicsStep() { S().inPhysics = false; }

} // namespace rt
