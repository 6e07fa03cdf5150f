#pragma once
// Plays sprite frames on the object's sprite renderer. States hold frames and a
// frame rate; transitions fire on named boolean, trigger and float parameters.
//
// A state's clock runs on scaled time times the playback speed and starts once its
// first picture has been on screen for a frame, so each picture shows for
// 1 / (rate × speed) seconds wherever in the frame the state was entered. At most one transition fires a
// frame, the first that holds in the order added; a trigger stays set until a transition that names it fires.
// A transition from any state never re-enters the state it leads to; one that names its state as both ends
// starts that state over.
#include "Runtime/Core/Component.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class Sprite;
class SpriteRenderer;

struct AnimationState {
    std::string name;
    std::vector<std::shared_ptr<Sprite>> frames;
    float framesPerSecond = 8;
    bool loop = true;
};

struct AnimationCondition {
    enum class Kind { BoolTrue, BoolFalse, Trigger, FloatGreater, FloatLess };
    Kind kind = Kind::BoolTrue;
    std::string parameter;
    float threshold = 0;
};

struct AnimationTransition {
    std::string from; // empty: from any state but `to` itself
    std::string to;
    std::vector<AnimationCondition> conditions; // all must hold
};

class AnimationController final : public Component {
public:
    void AddState(AnimationState state);
    void AddTransition(AnimationTransition transition);
    // Enters the state now, from its first frame; an unknown name is logged and ignored.
    void Play(const std::string& stateName);

    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name) { triggers_[name] = true; }
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name) const;
    void SetSpeed(float speed) { speed_ = speed; }
    float speed() const { return speed_; }

    const std::string& currentState() const { return current_; }
    int currentFrame() const { return frame_; }

protected:
    void OnStart() override;
    void EveryFrame() override;
    void LateFrame() override;

private:
    bool Holds(const AnimationCondition& c) const;
    void Enter(const std::string& state);
    void ShowFrame();

    std::map<std::string, AnimationState> states_;
    std::vector<AnimationTransition> transitions_;
    std::map<std::string, bool> bools_;
    std::map<std::string, bool> triggers_;
    std::map<std::string, float> floats_;
    std::string current_;
    double clock_ = 0;   // seconds into the state, times the speed
    bool fresh_ = false; // entered, and not yet on screen: its clock has not started
    int frame_ = 0;
    float speed_ = 1;
};

} // namespace rt
