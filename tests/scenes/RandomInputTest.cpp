// Random input in every scene of the game, under the sanitizer build: keys (Escape,
// M, the test-mode digits, steering), the mouse, fingers on and off the screen and
// presses on whatever buttons are showing, for thousands of frames with fixed
// seeds. Any memory or undefined-behaviour report ends the test run with a failure.
//
// The input is written as an input script while it is made (each frame's lines go
// through the script parser as the command line's --input-script does), so a run
// that breaks leaves a record of its input: its path is printed at the start.
#include "Content/ControlSettings.h"
#include "Content/GameContent.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Input/Input.h"
#include "Runtime/Input/InputScript.h"
#include "Runtime/Platform/HeadlessDriver.h"
#include "Runtime/UI/Button.h"
#include "Runtime/UI/RectTransform.h"
#include "Script/Event/EventManager.h"
#include "Script/LevelControl/QuitGame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// One frame's worth of random input as script lines.
class RandomInput final {
public:
    explicit RandomInput(std::uint64_t seed) : rng_(seed) {}

    std::string Frame(long frame) {
        frame_ = frame;
        lines_.clear();
        ReleaseDue();
        if (Chance(0.06))
            Key();
        if (Chance(0.12))
            Line(fmt::format("pointer move {:.1f} {:.1f}", X(), Y()));
        if (!mouseDown_ && Chance(0.03)) {
            Line(fmt::format("pointer down {:.1f} {:.1f}", X(), Y()));
            mouseDown_ = true;
        } else if (mouseDown_ && Chance(0.08)) {
            Line("pointer up");
            mouseDown_ = false;
        }
        for (int id = 0; id < 3; ++id)
            Finger(id);
        if (Chance(0.03))
            PressAButton();
        return lines_;
    }
    int buttonPresses() const { return buttonPresses_; }

private:
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    // Mostly on the screen, sometimes well off it.
    float X() { return Chance(0.15) ? Off(kWidth) : std::uniform_real_distribution<float>(0, kWidth)(rng_); }
    float Y() {
        return Chance(0.15) ? Off(kHeight) : std::uniform_real_distribution<float>(0, kHeight)(rng_);
    }
    float Off(int extent) {
        return Chance(0.5) ? -std::uniform_real_distribution<float>(1, 400)(rng_)
                           : extent + std::uniform_real_distribution<float>(1, 400)(rng_);
    }
    void Line(const std::string& command) { lines_ += fmt::format("{} {}\n", frame_, command); }
    void LineAt(long frame, const std::string& command) { due_.push_back({frame, command}); }

    void Key() {
        static const char* const kKeys[] = {
            "Escape", "Escape", "M",      "M",      "Alpha1",  "Alpha2",    "Alpha3",     "Alpha4",
            "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",  "Alpha0",    "W",          "A",
            "S",      "D",      "Space",  "Return", "UpArrow", "LeftArrow", "RightArrow", "F3"};
        const std::string key = kKeys[Below(std::size(kKeys))];
        if (held_.contains(key))
            return;
        if (Chance(0.6)) {
            Line("key tap " + key);
        } else { // held for a while
            Line("key down " + key);
            held_.insert(key);
            LineAt(frame_ + 1 + Below(90), "key up " + key);
        }
    }

    void Finger(int id) {
        bool& down = fingerDown_[id];
        if (!down && Chance(0.015)) {
            Line(fmt::format("touch down {} {:.1f} {:.1f}", id, X(), Y()));
            down = true;
        } else if (down && Chance(0.25)) {
            Line(fmt::format("touch move {} {:.1f} {:.1f}", id, X(), Y()));
        } else if (down && Chance(0.04)) {
            Line(fmt::format("touch up {}", id));
            down = false;
        } else if (!down && Chance(0.003)) { // a finger that moves without touching, then lifts
            Line(fmt::format("touch move {} {:.1f} {:.1f}", id, X(), Y()));
            LineAt(frame_ + 1 + Below(20), fmt::format("touch up {}", id));
        }
    }

    // A press in the middle of a button that is showing, with the mouse or a finger.
    void PressAButton() {
        std::vector<rt::Vec2> centres;
        for (rt::Button* b : rt::FindAll<rt::Button>()) {
            const auto* rect = b->object().GetComponent<rt::RectTransform>();
            // The menu's quit button would end the run.
            if (!rect || !b->object().activeInHierarchy() || b->object().GetComponent<game::QuitGame>())
                continue;
            auto corners = rect->ScreenCorners();
            centres.push_back((corners[0] + corners[2]) * 0.5f);
        }
        if (centres.empty())
            return;
        const rt::Vec2 at = centres[Below(static_cast<int>(centres.size()))];
        ++buttonPresses_;
        const float x = at.x, y = static_cast<float>(kHeight) - at.y; // scripts count y from the top
        long release = frame_ + 1;
        if (!mouseDown_ && Chance(0.5)) {
            Line(fmt::format("pointer click {:.1f} {:.1f}", x, y));
        } else if (!fingerDown_[3]) {
            Line(fmt::format("touch down 3 {:.1f} {:.1f}", x, y));
            fingerDown_[3] = true;
            release += Below(3);
            LineAt(release, "touch up 3");
        } else {
            return;
        }
        // Often another finger lands off the screen as the button is let go: it comes after
        // the pressing pointer in the input and misses every element.
        if (!fingerDown_[4] && Chance(0.5)) {
            LineAt(release, fmt::format("touch down 4 {:.1f} {:.1f}", Off(kWidth), Y()));
            LineAt(release + 1 + Below(5), "touch up 4");
            fingerDown_[4] = true;
        }
    }

    void ReleaseDue() {
        for (auto it = due_.begin(); it != due_.end();) {
            if (it->first > frame_) {
                ++it;
                continue;
            }
            Line(it->second);
            if (it->second.starts_with("key up "))
                held_.erase(it->second.substr(7));
            if (it->second == "touch up 3")
                fingerDown_[3] = false;
            if (it->second == "touch up 4")
                fingerDown_[4] = false;
            it = due_.erase(it);
        }
    }

    std::mt19937_64 rng_;
    long frame_ = 0;
    int buttonPresses_ = 0;
    std::string lines_;
    bool mouseDown_ = false;
    bool fingerDown_[5] = {};
    std::set<std::string> held_;
    std::vector<std::pair<long, std::string>> due_;
};

struct RunCase {
    const char* scene;
    std::uint64_t seed;
    int frames;
    bool seenTutorial = true;
    bool render = false; // draw every frame too (slower: a shorter run)
};

void PrintTo(const RunCase& run, std::ostream* out) {
    *out << '"' << run.scene << "\" seed " << run.seed << ", " << run.frames << " frames";
}

// Every scene of the game; a scene not (yet) registered is skipped.
const RunCase kRuns[] = {
    {"1-1", 1, 5000},
    {"1-1", 2, 5000},
    {"1-1", 3, 5000, false}, // the first-run panel too
    {"1-1", 4, 1000, true, true},
    {"1-2", 1, 5000},
    {"1-3", 1, 5000},
    {"1-3-Fish Belly", 1, 5000},
    {"Menu", 1, 1500},
    {"LevelSelect", 1, 1500},
};

class RandomInputTest : public ::testing::TestWithParam<RunCase> {
protected:
    void SetUp() override {
        const std::string tag = std::to_string(getpid());
        folder = fs::temp_directory_path() / ("fishgame-random-" + tag);
        fs::remove_all(folder);
        rt::SettingsStore::Instance().Open(folder.string());
        if (GetParam().seenTutorial)
            rt::SettingsStore::Instance().SetInt("HasSeenTutorial", 1);
        game::ControlSettings::Set(game::ControlMode::Pointer);
        game::GameContent::Register({.testMode = true});
        scriptPath = fs::temp_directory_path() / ("fishgame-random-" + tag + ".txt");
    }
    void TearDown() override {
        game::GameContent::Register();
        game::ControlSettings::Clear();
        rt::Input::Reset();
        rt::SettingsStore::Instance().CloseInMemory();
        fs::remove_all(folder);
        if (!HasFailure())
            fs::remove(scriptPath);
    }

    fs::path folder;
    fs::path scriptPath;
};

TEST_P(RandomInputTest, RunsCleanUnderRandomInput) {
    const RunCase& run = GetParam();
    if (!rt::SceneManager::Instance().Has(run.scene))
        GTEST_SKIP() << "no scene " << run.scene;
    rt::HeadlessDriver driver({.timeStep = 1.0f / 60.0f,
                               .seed = run.seed,
                               .screenWidth = kWidth,
                               .screenHeight = kHeight,
                               .render = run.render});
    ASSERT_TRUE(driver.Load(run.scene));
    std::ofstream replay(scriptPath);
    // Kept when the case fails, as a record of what it was given; the case itself
    // replays exactly (fixed seeds), so rerun it to debug.
    std::printf("input script: %s\n", scriptPath.c_str());
    std::fflush(stdout); // a sanitizer report ends the process
    RandomInput input(run.seed);
    std::string error;
    std::set<std::string> visited;
    int running = 0; // frames in which game time went on
    driver.Step(run.frames, [&](long frame) {
        visited.insert(rt::ActiveSceneName());
        running += rt::Time::timeScale() > 0;
        const std::string lines = input.Frame(frame);
        replay << lines << std::flush; // written before the frame runs: a crash keeps it
        auto script = rt::InputScript::Parse(lines, error);
        ASSERT_TRUE(script) << error;
        script->Apply(frame);
    });
    EXPECT_EQ(driver.frame(), run.frames);
    std::string scenes;
    for (const auto& name : visited)
        scenes += " \"" + name + "\"";
    std::printf("%d frames (%d with game time running), %d button presses; scenes:%s\n", run.frames, running,
                input.buttonPresses(), scenes.c_str());
}

std::string RunName(const ::testing::TestParamInfo<RunCase>& info) {
    std::string name = info.param.scene;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name + "_seed" + std::to_string(info.param.seed);
}

INSTANTIATE_TEST_SUITE_P(Scenes, RandomInputTest, ::testing::ValuesIn(kRuns), RunName);

} // namespace
