// The game executable: parses the command line, opens the settings store, then
// runs the game in a window or headless.
#include "App/CommandLine.h"
#include "App/RuntimeDemo.h"

#include "Runtime/Core/Host.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/Random.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Input/Input.h"
#include "Runtime/Input/InputScript.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

int Run(const app::CommandLine& cl) {
    if (!cl.logFile.empty() && !rt::Log::OpenFile(cl.logFile)) {
        std::fprintf(stderr, "error: cannot write the log file %s\n", cl.logFile.c_str());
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
    std::uint64_t seed = cl.seedGiven ? cl.seed
                                      : (cl.headless ? 1u
                                                     : static_cast<std::uint64_t>(
                                                           std::chrono::steady_clock::now().time_since_epoch().count()));
    rt::Random::Seed(seed);

    app::RegisterRuntimeDemo();
    rt::Host host;
    auto& scenes = rt::SceneManager::Instance();
    std::string start = cl.scene.empty() ? "RuntimeDemo" : cl.scene;
    if (!scenes.Has(start)) {
        std::fprintf(stderr, "error: there is no scene named '%s'\n", start.c_str());
        return 2;
    }
    scenes.LoadScene(start);
    long frames = cl.frames > 0 ? cl.frames : 600;
    for (long frame = 1; frame <= frames && !host.quitRequested(); ++frame) {
        if (script && script->Apply(frame))
            break;
        host.Frame(1.0f / 60.0f);
    }
    rt::Log::CloseFile();
    return 0;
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
    return Run(*cl);
}
