#include "Runtime/Core/Time.h"

#include <algorithm>

namespace rt {

Time::State& Time::state() {
    static State s;
    return s;
}

void Time::Reset() { state() = State{}; }

float Time::time() { return static_cast<float>(state().inPhysics ? state().fixedTime : state().time); }
float Time::unscaledTime() { return static_cast<float>(state().unscaledTime); }
float Time::deltaTime() { return state().inPhysics ? kFixedStep : state().deltaTime; }
float Time::unscaledDeltaTime() { return state().unscaledDeltaTime; }
float Time::timeScale() { return state().timeScale; }
void Time::SetTimeScale(float scale) { state().timeScale = std::max(0.0f, scale); }
long Time::frameCount() { return state().frameCount; }
int Time::targetFrameRate() { return state().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { state().targetFrameRate = fps; }
bool Time::inPhysicsStep() { return state().inPhysics; }

void Time::BeginFrame(float unscaledStep) {
    State& s = state();
    float step = std::clamp(unscaledStep, 0.0f, kMaxFrameStep);
    s.unscaledDeltaTime = step;
    s.deltaTime = step * s.timeScale;
    s.unscaledTime += step;
    s.time += s.deltaTime;
    s.accumulator += s.deltaTime;
    ++s.frameCount;
}

int Time::PhysicsStepsDue() {
    State& s = state();
    // A small epsilon so that 0.02 s frames run exactly one step each.
    int due = static_cast<int>((s.accumulator + 1e-7) / kFixedStep);
    if (due > kMaxPhysicsStepsPerFrame) {
        // Drop the backlog rather than spiral: game time then runs slower than real time.
        s.accumulator = kMaxPhysicsStepsPerFrame * static_cast<double>(kFixedStep);
        due = kMaxPhysicsStepsPerFrame;
    }
    return due;
}

void Time::BeginPhysicsStep() {
    State& s = state();
    s.inPhysics = true;
    s.fixedTime += kFixedStep;
    s.accumulator = std::max(0.0, s.accumulator - kFixedStep);
}

void Time::EndPhysicsStep() { state().inPhysics = false; }

} // namespace rt
