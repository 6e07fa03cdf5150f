#include "Runtime/Animation/AnimationController.h"

#include "Runtime/Core/Time.h"
#include "Runtime/Render/SpriteRenderer.h"

#include <cmath>

namespace rt {

void AnimationController::AddState(AnimationState state) {
    std::string name = state.name;
    states_[name] = std::move(state);
    if (current_.empty())
        current_ = name;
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
    if (states_.contains(stateName))
        Enter(stateName);
}

void AnimationController::Enter(const std::string& state) {
    current_ = state;
    clock_ = 0;
    frame_ = 0;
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
        if ((!t.from.empty() && t.from != current_) || t.to == current_ || !states_.contains(t.to))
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
    clock_ += Time::deltaTime() * speed_;
    int count = static_cast<int>(s.frames.size());
    int f = static_cast<int>(std::floor(clock_ * s.framesPerSecond));
    f = s.loop ? ((f % count) + count) % count : std::min(std::max(f, 0), count - 1);
    if (f != frame_) {
        frame_ = f;
        ShowFrame();
    }
}

void AnimationController::ShowFrame() {
    auto it = states_.find(current_);
    if (it == states_.end() || it->second.frames.empty())
        return;
    if (auto* sr = GetComponent<SpriteRenderer>())
        sr->sprite = it->second.frames[static_cast<std::size_t>(frame_) % it->second.frames.size()];
}

} // namespace rt
