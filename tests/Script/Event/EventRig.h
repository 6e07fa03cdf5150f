#pragma once
// A small game scene for the event tests: a canvas with the event display, a
// player, a few fish and the event manager. It is built through a scene load, as a
// level is, so creation callbacks see the configured fields.
#include "Content/EventRows.h"
#include "Content/Scenes/LevelPlans.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Platform/HeadlessDriver.h"
#include "Runtime/Render/Sprite.h"
#include "Runtime/Render/Texture.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/Image.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/Slider.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/Event/EventManager.h"
#include "Script/Event/FishDisguiseManager.h"
#include "Script/Event/UIManager.h"
#include "Script/Fish/Fish.h"
#include "Script/Player/PlayerController.h"
#include "Script/Puzzle/PuzzleManager.h"

#include <string>
#include <vector>

namespace eventtest {

struct RigOptions {
    bool bar1 = true, bar2 = true;
    bool puzzle = false;
    int puzzleCount = 3;
    bool puzzlePicture = false; // a source picture, so that the puzzle builds its gaps
    float puzzleGapSide = 1;
    int fish = 1;
    bool hud = false;      // the persistent HUD with the event schedule
    bool disguise = false; // the blind box's disguise keeper
    // A step that is exact in binary: the 1.5 s Ready phase is 24 frames.
    float step = 1.0f / 16.0f;
};

class EventRig final {
public:
    static constexpr int kReadyFrames = 24;

    explicit EventRig(RigOptions o = {}) : options(o), driver(Driver(o.step)) {
        // The game's events and the levels' event lists, as the content registers them.
        game::EventRows::Register();
        game::LevelPlans::RegisterEventLists();
        rt::SceneManager::Instance().Register("T-events", [this](rt::Scene& s) { Build(s); });
        driver.Load("T-events");
        driver.Step(1); // starts run; the frame step is now the rig's
    }

    game::EventManager& events() { return *events_.get(); }
    game::PlayerController& player() { return *player_.get(); }
    game::PuzzleManager& puzzle() { return *driver.scene().FindFirst<game::PuzzleManager>(); }
    rt::LogCapture& log() { return driver.log(); }
    const std::string& timer() { return timer_->text; }
    const std::string& name() { return name_->text; }
    rt::Image& image() { return *image_.get(); }
    float imageScale() { return image_->GetComponent<rt::RectTransform>()->localScale().x; }
    rt::Slider* bar1() { return bar1_.get(); }
    rt::Slider* bar2() { return bar2_.get(); }
    bool shown() { return name_->object().activeSelf(); }

    // Runs one frame and answers the log lines written during it.
    std::vector<std::string> Frame() {
        std::size_t before = log().lines().size();
        driver.Step(1);
        std::vector<std::string> lines;
        for (std::size_t i = before; i < log().lines().size(); ++i)
            lines.push_back(log().lines()[i].text);
        return lines;
    }
    void Frames(int n) { driver.Step(n); }
    // Frames until the manager is idle again (at most max); how many it took.
    int FramesUntilIdle(int max = 2000) {
        int n = 0;
        while (events().IsEventActive() && n < max) {
            driver.Step(1);
            ++n;
        }
        return n;
    }
    std::vector<game::Fish*> fish() { return rt::FindAll<game::Fish>(); }

    RigOptions options;
    rt::HeadlessDriver driver;

private:
    static rt::HeadlessOptions Driver(float step) {
        rt::HeadlessOptions h;
        h.timeStep = step;
        return h;
    }

    static rt::SceneObject& Node(rt::SceneObject& parent, const std::string& name) {
        rt::SceneObject& o = parent.scene().CreateObject(name, &parent);
        rt::RectTransform::On(o);
        return o;
    }

    void Build(rt::Scene& s) {
        auto& canvas = s.CreateObject("Canvas");
        canvas.AddComponent<rt::Canvas>();
        rt::RectTransform::On(canvas);
        name_ = &Node(canvas, "EventNameText").AddComponent<rt::TextLabel>();
        timer_ = &Node(canvas, "EventTimerText").AddComponent<rt::TextLabel>();
        image_ = &Node(canvas, "EventImage").AddComponent<rt::Image>();
        auto& bars = Node(canvas, "TimeBar");
        timeBar_ = &bars;
        if (options.bar1)
            bar1_ = &Node(bars, "EventTimeBar1").AddComponent<rt::Slider>();
        if (options.bar2)
            bar2_ = &Node(bars, "EventTimeBar2").AddComponent<rt::Slider>();

        player_ = &s.CreateObject("Player").AddComponent<game::PlayerController>();
        for (int i = 0; i < options.fish; ++i) {
            auto& f = s.CreateObject("Fish").AddComponent<game::Fish>();
            f.transform().SetPosition(rt::Vec3{2.0f + static_cast<float>(i), 0, 0});
        }
        if (options.puzzle) {
            auto& puzzle = s.CreateObject("Puzzle").AddComponent<game::PuzzleManager>();
            puzzle.puzzleCount = options.puzzleCount;
            puzzle.gapSize = {options.puzzleGapSide, options.puzzleGapSide};
            if (options.puzzlePicture)
                puzzle.sourceSprite =
                    rt::Sprite::Whole(rt::Texture::Create(128, 128, {0.3f, 0.6f, 0.9f, 1}), 50);
        }

        if (options.hud)
            s.CreateObject("UIManager").AddComponent<game::UIManager>();
        if (options.disguise)
            s.CreateObject("FishDisguiseManager").AddComponent<game::FishDisguiseManager>();
        auto& em = s.CreateObject("EventManager").AddComponent<game::EventManager>();
        em.eventNameText = name_;
        em.eventTimerText = timer_;
        em.eventImage = image_;
        em.eventTimeBar1 = bar1_;
        em.eventTimeBar2 = bar2_;
        em.TimeBar = timeBar_;
        events_ = &em;
    }

    rt::Ref<game::EventManager> events_;
    rt::Ref<game::PlayerController> player_;
    rt::Ref<rt::TextLabel> name_, timer_;
    rt::Ref<rt::Image> image_;
    rt::Ref<rt::Slider> bar1_, bar2_;
    rt::Ref<rt::SceneObject> timeBar_;
};

} // namespace eventtest
