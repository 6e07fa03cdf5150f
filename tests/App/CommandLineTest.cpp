// The game's command line: a table of good and bad command lines, parsed, and the
// exit codes of the real executable for the ones that fail at run time.
#include "App/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct GoodLine {
    std::vector<std::string> args;
    std::function<bool(const app::CommandLine&)> check;
};

TEST(CommandLine, GoodLinesSetTheirFields) {
    const GoodLine cases[] = {
        {{},
         [](const auto& c) { return !c.headless && c.width == 1280 && c.height == 720 && c.frames == 0; }},
        {{"--help"}, [](const auto& c) { return c.help; }},
        {{"-h"}, [](const auto& c) { return c.help; }},
        {{"--headless", "--frames", "120", "--scene", "1-1"},
         [](const auto& c) { return c.headless && c.frames == 120 && c.scene == "1-1"; }},
        {{"--scene=RuntimeDemo"}, [](const auto& c) { return c.scene == "RuntimeDemo"; }},
        {{"--seed", "18446744073709551615"}, [](const auto& c) { return c.seedGiven && c.seed == ~0ull; }},
        {{"--data-dir", "/tmp/d", "--log-file", "/tmp/l", "--input-script", "s.txt", "--screenshot", "a.png"},
         [](const auto& c) {
             return c.dataDir == "/tmp/d" && c.logFile == "/tmp/l" && c.inputScript == "s.txt" &&
                    c.screenshot == "a.png";
         }},
        {{"--screenshot-every", "30", "shots"},
         [](const auto& c) { return c.screenshotEvery == 30 && c.screenshotDir == "shots"; }},
        {{"--size", "2400x1080"}, [](const auto& c) { return c.width == 2400 && c.height == 1080; }},
        {{"--size", "64x8192"}, [](const auto& c) { return c.width == 64 && c.height == 8192; }},
        {{"--debug-overlay", "--fullscreen", "--verbose", "--autopilot", "--test-mode"},
         [](const auto& c) {
             return c.debugOverlay && c.fullscreen && c.verbose && c.autopilot && c.testMode;
         }},
        {{"--control", "joystick"}, [](const auto& c) { return c.control == "joystick"; }},
        {{"--autopilot"}, [](const auto& c) { return c.autopilot && c.autopilotStyle == "expert"; }},
        {{"--autopilot-style", "novice"},
         [](const auto& c) { return c.autopilot && c.autopilotStyle == "novice"; }},
        {{"--autopilot", "--autopilot-style=expert"},
         [](const auto& c) { return c.autopilotStyle == "expert"; }},
        {{"--seconds", "2.5"}, [](const auto& c) { return c.seconds == 2.5f; }},
        {{"--frames", "5", "--frames", "7"}, [](const auto& c) { return c.frames == 7; }},
    };
    for (const GoodLine& k : cases) {
        std::string line;
        for (const auto& a : k.args)
            line += a + " ";
        std::string error;
        auto cl = app::ParseCommandLine(k.args, error);
        ASSERT_TRUE(cl) << line << ": " << error;
        EXPECT_TRUE(k.check(*cl)) << line;
    }
}

struct BadLine {
    std::vector<std::string> args;
    const char* error;
};

TEST(CommandLine, BadLinesSayWhatIsWrong) {
    const BadLine cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--headless", "stray"}, "unknown option 'stray'"},
        {{"--scene"}, "--scene needs a scene name"},
        {{"--scene", ""}, "--scene needs a scene name, not ''"},
        {{"--data-dir", ""}, "--data-dir needs a folder, not ''"},
        {{"--frames", "0"}, "--frames needs a positive whole number, not '0'"},
        {{"--frames", "12x"}, "--frames needs a positive whole number, not '12x'"},
        {{"--frames", "-5"}, "--frames needs a positive whole number, not '-5'"},
        {{"--seed", "-1"}, "--seed needs a non-negative whole number, not '-1'"},
        {{"--size", "99999x99999"}, "--size needs WIDTHxHEIGHT from 64x64 to 8192x8192, not '99999x99999'"},
        {{"--size", "63x100"}, "--size needs WIDTHxHEIGHT from 64x64 to 8192x8192, not '63x100'"},
        {{"--size", "1280"}, "--size needs WIDTHxHEIGHT from 64x64 to 8192x8192, not '1280'"},
        {{"--seconds", "0x10"}, "--seconds needs a positive number of seconds, not '0x10'"},
        {{"--seconds", "0"}, "--seconds needs a positive number of seconds, not '0'"},
        {{"--seconds", "inf"}, "--seconds needs a positive number of seconds, not 'inf'"},
        {{"--seconds", "nan"}, "--seconds needs a positive number of seconds, not 'nan'"},
        {{"--control", "mouse"}, "--control needs pointer, joystick or keyboard, not 'mouse'"},
        {{"--autopilot-style", "genius"}, "--autopilot-style needs expert or novice, not 'genius'"},
        {{"--autopilot-style"}, "--autopilot-style needs expert or novice"},
        {{"--screenshot-every", "0", "d"}, "--screenshot-every needs a positive whole number, not '0'"},
        {{"--screenshot-every", "10"}, "--screenshot-every needs a folder after the interval"},
        {{"--screenshot-every"}, "--screenshot-every needs a frame interval and a folder"},
    };
    for (const BadLine& k : cases) {
        std::string line;
        for (const auto& a : k.args)
            line += a + " ";
        std::string error;
        EXPECT_FALSE(app::ParseCommandLine(k.args, error)) << line;
        EXPECT_EQ(error, k.error) << line;
    }
}

TEST(CommandLine, UsageListsEveryOptionOnce) {
    const std::string usage = app::Usage();
    for (const char* option :
         {"--help", "--headless", "--scene NAME", "--frames N", "--seed N", "--data-dir DIR",
          "--log-file PATH", "--input-script FILE", "--screenshot PATH", "--screenshot-every N DIR",
          "--debug-overlay", "--fullscreen", "--size WxH", "--verbose", "--control MODE", "--autopilot",
          "--autopilot-style STYLE", "--seconds S", "--test-mode"})
        EXPECT_NE(usage.find(std::string("  ") + option + " "), std::string::npos) << option;
}

// ---- the executable's exit codes ---------------------------------------------------

int RunGame(const std::string& args) {
    const std::string command = std::string(FISHGAME_PATH) + " " + args + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CommandLine, ExitCodes) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("fishgame-cli-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string data = "--data-dir " + dir.string();
    std::ofstream(dir / "plain") << "a file, not a folder";
    struct Case {
        std::string args;
        int code;
    };
    const Case cases[] = {
        {"--help", 0},
        {"--bogus", 2},
        {"--size 99999x99999 --headless --frames 1", 2},
        {"--scene '' --headless --frames 1", 2},
        {"--data-dir '' --headless --frames 1", 2},
        {"--seconds 0x10 --headless --frames 1", 2},
        {"--autopilot-style Novice --headless --frames 1", 2},
        {"--scene NoSuchScene --headless --frames 1 " + data, 2},
        {"--headless --frames 2 " + data + " --screenshot " + (dir / "ok.png").string(), 0},
        // A screenshot that cannot be written (its folder is a file) fails the run.
        {"--headless --frames 2 " + data + " --screenshot " + (dir / "plain" / "x.png").string(), 1},
    };
    for (const Case& k : cases)
        EXPECT_EQ(RunGame(k.args), k.code) << k.args;
    EXPECT_TRUE(fs::exists(dir / "ok.png"));
    fs::remove_all(dir);
}

} // namespace
