#include "Runtime/Animation/AnimationController.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Render/SpriteRenderer.h"

#include <cmath>

namespace rt {

namespace {
// The clock adds up float steps that fall a little short (0.02f < 0.02): a frame
// that is due must not wait for the next step.
constexpr double kFrameTolerance = 1e-3;
} // namespace

void AnimationController::AddState(AnimationState state) {
    std::string name = state.name;
    states_[name] = std::move(state);
    if (current_.empty()) {
        current_ = name;
        if (ComponentCallbacks::Started(*this))
            Enter(current_);
    }
}

void AnimationController::AddTransition(AnimationTransition transition) {
    transitions_.push_back(std::move(transition));
}

bool AnimationController::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

float AnimationController::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it != floats_.end() ? it->second : 0.0f;
}

void AnimationController::Play(const std::string& stateName) {
    if (!states_.contains(stateName)) {
        Log::Warning("AnimationController: {0} has no state named \"{1}\"", object().name(), stateName);
        return;
    }
    Enter(stateName);
}

void AnimationController::Enter(const std::string& state) {
    current_ = state;
    clock_ = 0;
    frame_ = 0;
    fresh_ = true;
    ShowFrame();
}

bool AnimationController::Holds(const AnimationCondition& c) const {
    switch (c.kind) {
    case AnimationCondition::Kind::BoolTrue:
        return GetBool(c.parameter);
    case AnimationCondition::Kind::BoolFalse:
        return !GetBool(c.parameter);
    case AnimationCondition::Kind::Trigger:
        return triggers_.contains(c.parameter);
    case AnimationCondition::Kind::FloatGreater:
        return GetFloat(c.parameter) > c.threshold;
    case AnimationCondition::Kind::FloatLess:
        return GetFloat(c.parameter) < c.threshold;
    }
    return false;
}

void AnimationController::OnStart() {
    if (!current_.empty())
        Enter(current_);
}

void AnimationController::EveryFrame() {
    for (const auto& t : transitions_) {
        bool anyState = t.from.empty();
        if ((!anyState && t.from != current_) || (anyState && t.to == current_) || !states_.contains(t.to))
            continue;
        bool all = true;
        for (const auto& c : t.conditions)
            all = all && Holds(c);
        if (!all)
            continue;
        for (const auto& c : t.conditions)
            if (c.kind == AnimationCondition::Kind::Trigger)
                triggers_.erase(c.parameter); // a trigger is used up by the transition it fires
        Enter(t.to);
        break;
    }
    auto it = states_.find(current_);
    if (it == states_.end() || it->second.frames.empty())
        return;
    const AnimationState& s = it->second;
    if (!fresh_)
        clock_ += static_cast<double>(Time::deltaTime()) * speed_;
    int count = static_cast<int>(s.frames.size());
    // Played backwards (a negative speed) each picture shows as long as forwards.
    double position = clock_ * s.framesPerSecond;
    int f = static_cast<int>(position >= 0 ? std::floor(position + kFrameTolerance)
                                           : std::ceil(position - kFrameTolerance));
    f = s.loop ? ((f % count) + count) % count : std::min(std::max(f, 0), count - 1);
    if (f != frame_) {
        frame_ = f;
        ShowFrame();
    }
}

// Whatever entered the state before this point in the frame, its first picture is
// drawn now: the clock runs from the next frame on.
void AnimationController::LateFrame() { fresh_ = false; }

void AnimationController::ShowFrame() {
    auto it = states_.find(current_);
    if (it == states_.end() || it->second.frames.empty())
        return;
    if (auto* sr = GetComponent<SpriteRenderer>())
        sr->sprite = it->second.frames[static_cast<std::size_t>(frame_) % it->second.frames.size()];
}

} // namespace rt
