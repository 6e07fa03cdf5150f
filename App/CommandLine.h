#pragma once
// The game's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
    bool help = false;
    bool headless = false;
    std::string scene;
    long frames = 0; // 0: run until quit (window) or the default demo length (headless)
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;
    std::string logFile;
    std::string inputScript;
    std::string screenshot; // written at the last frame
    int screenshotEvery = 0;
    std::string screenshotDir;
    bool debugOverlay = false;
    bool verbose = false;
    bool fullscreen = false;
    bool autopilot = false;
    std::string autopilotStyle = "expert"; // expert or novice
    float seconds = 0;                     // autopilot: game seconds to play (0: the default minute)
    std::string control;                   // pointer, joystick or keyboard (empty: by device)
    bool testMode = false;                 // digit keys start events
    int width = 1280;
    int height = 720;
};

// Parses argv; on a bad option or value returns nullopt and fills error.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
std::string Usage();

} // namespace app
