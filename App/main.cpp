// The game executable: parses the command line, opens the settings store, then
// runs the game in a window or headless.
#include "App/Autopilot.h"
#include "App/CommandLine.h"
#include "App/NoviceAutopilot.h"
#include "Content/ControlSettings.h"
#include "Content/GameContent.h"
#include "Content/Replay/ReplaySession.h"
#include "Demo/RuntimeDemo.h"
#include "Demo/RuntimeDemoUI.h"

#include "Runtime/Core/Host.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/Random.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Input/Input.h"
#include "Runtime/Input/InputScript.h"
#include "Runtime/Platform/Application.h"
#include "Runtime/Platform/DebugOverlay.h"
#include "Runtime/Platform/StopSignals.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr long kHeadlessFrames = 600; // ten seconds at the headless step
constexpr const char* kAutopilotScene = "1-1";

// The one set-up of the autopilot, for --autopilot and for a run that found no display.
void SetUpAutopilot(const app::CommandLine& cl, rt::AppOptions& options,
                    std::unique_ptr<app::Pilot>& autopilot) {
    const float seconds = cl.seconds > 0 ? cl.seconds : 60.0f;
    if (!autopilot) {
        if (cl.autopilotStyle == "novice")
            autopilot = std::make_unique<app::NoviceAutopilot>(seconds);
        else
            autopilot = std::make_unique<app::Autopilot>(seconds);
        // A run that was to start at the menu: the autopilot plays the first level instead.
        if (!cl.autopilot && cl.scene.empty())
            rt::SceneManager::Instance().LoadScene(kAutopilotScene);
    }
    if (cl.frames == 0) // game time stands still behind fades and panels: allow for it
        options.frames = static_cast<long>(seconds * 60 * 2) + 600;
    if (options.headless && options.screenshotEvery == 0 && options.screenshotPath.empty()) {
        options.screenshotEvery = 600;
        options.screenshotDir = "shots";
    }
}

int Run(const app::CommandLine& cl) {
    // Headless runs need no sound card; the dummy driver keeps the mixer in step.
    if (cl.headless)
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!cl.logFile.empty() && !rt::Log::OpenFile(cl.logFile)) {
        std::fprintf(stderr, "error: cannot write the log file %s\n",
                     rt::InputScript::Quote(cl.logFile).c_str());
        return 2;
    }
    rt::Log::SetConsoleLevel(cl.verbose ? rt::LogLevel::Info : rt::LogLevel::Warning);

    std::optional<rt::InputScript> script;
    if (!cl.inputScript.empty()) {
        std::string error;
        script = rt::InputScript::Load(cl.inputScript, error);
        if (!script) {
            std::fprintf(stderr, "error: input script %s\n", error.c_str());
            return 2;
        }
    }

    rt::SettingsStore::Instance().Open(cl.dataDir.empty() ? rt::SettingsStore::DefaultFolder() : cl.dataDir);
    std::uint64_t seed =
        cl.seedGiven
            ? cl.seed
            : (cl.headless
                   ? 1u
                   : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    rt::Random::Seed(seed);

    // A player starts at the menu; the autopilot goes straight to the first level.
    const std::string start = !cl.scene.empty() ? cl.scene : (cl.autopilot ? kAutopilotScene : "Menu");
    // First: worker threads start on the pictures and sounds while the rest sets up.
    game::GameContent::Preload(start);
    demo::RegisterRuntimeDemo();
    demo::RegisterRuntimeDemoUI();
    game::GameContent::Register({.testMode = cl.testMode});
    if (!cl.control.empty())
        game::ControlSettings::Set(*game::ControlSettings::Parse(cl.control));
    else if (cl.autopilot)
        game::ControlSettings::Set(game::ControlMode::Pointer); // it steers with the pointer

    rt::Host host;
    // Made at once so that F3 works in every run; the option only shows it from the start.
    rt::DebugOverlay::Get().SetVisible(cl.debugOverlay);
    auto& scenes = rt::SceneManager::Instance();
    if (!scenes.Has(start)) {
        std::fprintf(stderr, "error: there is no scene named %s\n", rt::InputScript::Quote(start).c_str());
        return 2;
    }
    scenes.LoadScene(start);

    rt::AppOptions options;
    options.headless = cl.headless;
    options.width = cl.width;
    options.height = cl.height;
    options.title = "Fish";
    options.fullscreen = cl.fullscreen;
    options.frames = cl.frames;
    options.screenshotPath = cl.screenshot;
    options.screenshotEvery = cl.screenshotEvery;
    options.screenshotDir = cl.screenshotDir;

    std::unique_ptr<app::Pilot> autopilot;
    if (cl.autopilot)
        SetUpAutopilot(cl, options, autopilot);
    // A kept replay plays its own steps and input; the live run is recorded around each frame.
    auto& replays = game::ReplaySession::Instance();
    options.frameSteps = [&replays](float step, std::vector<float>& steps) {
        replays.FrameSteps(step, steps);
    };
    options.beforeFrame = [&script, &autopilot, &replays](long frame) {
        if (script && script->Apply(frame))
            return false;
        if (autopilot) {
            // While a run is recorded the autopilot is a player, no part of the run: its
            // draws leave the game's numbers alone, so that the replay plays the same.
            std::optional<rt::RandomState> game;
            if (replays.recording())
                game = rt::Random::Capture();
            const bool going = autopilot->BeforeFrame(frame);
            if (game)
                rt::Random::Restore(*game);
            if (!going)
                return false;
        }
        return true;
    };
    options.beforeStep = [&replays] { replays.BeforeFrame(); };
    options.afterStep = [&replays] { replays.AfterFrame(); };
    options.fixedScreen = [&replays](int& w, int& h, float& dpi) { return replays.FixedScreen(w, h, dpi); };
    replays.AfterFrame(); // the boundary before the first frame: a run started in a level is recorded too
    // A script's run lasts at least to its last command (its quit, if it has one).
    if (options.headless && options.frames == 0)
        options.frames = std::max(kHeadlessFrames, script ? script->lastFrame() : 0L);
    int result = rt::Application::Run(options);
    if (result == rt::Application::kNoDisplay) {
        // No window possible here: the autopilot shows what the game does.
        options.headless = true;
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        SetUpAutopilot(cl, options, autopilot);
        std::printf("No display (%s): the autopilot plays headless instead; screenshots go to %s/.\n",
                    rt::Application::noDisplayReason().c_str(),
                    options.screenshotDir.empty() ? "." : options.screenshotDir.c_str());
        result = rt::Application::Run(options);
        if (result == 0)
            std::printf("To play in a window, run ./play in a desktop session.\n");
    }
    if (autopilot) {
        std::printf("%s\n", autopilot->SummaryText().c_str());
        for (const std::string& line : autopilot->PuzzleLines())
            std::printf("%s\n", line.c_str());
    }
    rt::SettingsStore::Instance().Flush(); // the last change may still be on its way to the disk
    rt::Log::CloseFile();
    return result;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = app::ParseCommandLine(args, error);
    if (!cl) {
        std::fprintf(stderr, "error: %s\n\n%s", error.c_str(), app::Usage().c_str());
        return 2;
    }
    if (cl->help) {
        std::printf("%s", app::Usage().c_str());
        return 0;
    }
    int result = Run(*cl);
    rt::Application::Quit();
    rt::StopSignals::EndByReceivedSignal(); // Ctrl-C or SIGTERM: ended cleanly, and the caller sees the
                                            // signal
    return result;
}
