/*
 * Puts a tutorial manager in a scene that a test can step and look into. After, AtSatiety and
 * OnEvent make the trigger conditions, Config wraps one in a complete tutorial, and TutorialRig
 * takes the list, registers Build as a scene, loads it and runs one frame. From then on a test
 * moves time through the rig's driver and reads the result from the panel or the log. RigOptions
 * leaves parts out for the tests of incomplete scenes.
 */
#pragma once
// A small scene for the tutorial tests: the tutorial manager with its panel (title,
// text, picture, close hint, canvas group) and, if asked, the HUD whose satiety the
// satiety trigger reads. Built through a scene load as the game does, at 16 frames
// a second (an exact step, so 0.1 s checks land on known frames).
#include "Runtime/Core/Log.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Platform/HeadlessDriver.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/Image.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/Event/UIManager.h"
#include "Script/Tutorial/TutorialManager.h"

#include <memory>
#include <string>

namespace tutorialtest {

// 0.0625 is exact in binary, so adding up frames does not drift: 0.25 s is 4 frames and 1 s is 16.
constexpr float kStep = 1.0f / 16.0f;

// With 0 the condition already holds in the frame that the rig runs while it is built.
inline game::TutorialTriggerCondition After(float seconds) {
    game::TutorialTriggerCondition c;
    c.triggerType = game::TutorialTriggerType::TimeBased;
    c.triggerTime = seconds;
    return c;
}

inline game::TutorialTriggerCondition AtSatiety(float satiety) {
    game::TutorialTriggerCondition c;
    c.triggerType = game::TutorialTriggerType::SatietyBased;
    c.triggerSatiety = satiety;
    return c;
}

// The delay counts from the first time this event type is recorded with the manager, not from the
// start of the scene.
inline game::TutorialTriggerCondition OnEvent(game::GameEventType type, float seconds) {
    game::TutorialTriggerCondition c;
    c.triggerType = game::TutorialTriggerType::EventTimeBased;
    c.triggerEventType = type;
    c.triggerEventDuration = seconds;
    return c;
}

// A tutorial that fades for 0.25 s and stays 1 s.
inline std::shared_ptr<game::TutorialConfig>
Config(const std::string& id, game::TutorialTriggerCondition when, float fade = 0.25f, float display = 1) {
    // Each call makes its own condition and content, so a test can change or clear one config
    // without touching another.
    auto c = std::make_shared<game::TutorialConfig>();
    c->tutorialId = id;
    c->tutorialName = id;
    c->triggerCondition = std::make_shared<game::TutorialTriggerCondition>(when);
    c->content = std::make_shared<game::TutorialContent>();
    c->content->title = "标题 " + id;
    c->content->description = "说明 " + id;
    c->content->fadeInDuration = fade;
    c->content->displayDuration = display;
    return c;
}

// The satiety trigger needs hud, and title and hint need panel.
struct RigOptions {
    bool panel = true;
    bool hud = false;
    bool list = true; // false: the manager has no list at all
};

class TutorialRig final {
public:
    // Build reads options and configs_ through the captured pointer, so both must be set before
    // the load. The single step lets the manager start, which means that a tutorial with no delay
    // is already up when the constructor returns.
    explicit TutorialRig(game::TutorialConfigList configs, RigOptions o = {})
        : options(o), configs_(std::move(configs)), driver({.timeStep = kStep}) {
        rt::SceneManager::Instance().Register("T-tutorial", [this](rt::Scene& s) { Build(s); });
        driver.Load("T-tutorial");
        driver.Step(1);
    }

    game::TutorialManager& manager() { return *manager_.get(); }
    rt::LogCapture& log() { return driver.log(); }
    void Frames(int n) { driver.Step(n); }
    void Seconds(float s) { driver.StepSeconds(s); }
    // The default limit of 400 frames is 25 s of stepped time, so a condition that is never met
    // fails the test instead of hanging it.
    bool StepUntil(const std::function<bool()>& p, int frames = 400) { return driver.StepUntil(p, frames); }
    // False as well when the rig was built without a panel or the panel has been destroyed.
    bool shown() { return panel_ && panel_->activeSelf(); }
    // Gives -1, which lies outside the alpha range, when there is no panel or no group. Build adds
    // no group itself.
    float alpha() {
        auto* g = panel_ ? panel_->GetComponent<rt::CanvasGroup>() : nullptr;
        return g ? g->alpha : -1;
    }
    // Counted in the log and not on the panel, so showings that have already closed are included.
    int Shows(const std::string& id) { return log().Count("显示教程: " + id); }
    std::string title() { return title_->text; }
    std::string hint() { return hint_->text; }
    // Needs a rig built with hud, since it writes straight to the UIManager instance.
    void Satiety(float value) { game::UIManager::Instance()->currentSatiety = value; }
    rt::SceneObject& panel() { return *panel_.get(); }

    RigOptions options;

private:
    void Build(rt::Scene& scene) {
        if (options.hud)
            scene.CreateObject("UIManager").AddComponent<game::UIManager>();
        auto& holder = scene.CreateObject("TutorialManager");
        holder.AddComponent<rt::Canvas>();
        auto& manager = holder.AddComponent<game::TutorialManager>();
        // Without this the manager's list stays unset, which is a different case from an empty
        // list.
        if (options.list)
            manager.tutorialConfigs = configs_;
        if (options.panel) {
            // A child of the manager's object, so the panel goes along when that object outlives a
            // scene load.
            auto& panel = scene.CreateObject("TutorialPanel", &holder);
            title_ = &scene.CreateObject("Title", &panel).AddComponent<rt::TextLabel>();
            hint_ = &scene.CreateObject("Hint", &panel).AddComponent<rt::TextLabel>();
            manager.titleText = title_;
            manager.descriptionText = &scene.CreateObject("Text", &panel).AddComponent<rt::TextLabel>();
            manager.tutorialImage = &scene.CreateObject("Image", &panel).AddComponent<rt::Image>();
            manager.closeHintText = hint_;
            manager.tutorialPanel = &panel;
            panel_ = &panel;
        }
        manager_ = &manager;
    }

    game::TutorialConfigList configs_;
    rt::HeadlessDriver driver;
    // References that can be tested, because the objects belong to the scene and may be gone
    // before the rig is.
    rt::Ref<game::TutorialManager> manager_;
    rt::Ref<rt::SceneObject> panel_;
    rt::Ref<rt::TextLabel> title_, hint_;
};

} // namespace tutorialtest
