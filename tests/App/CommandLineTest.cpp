// The game's command line: a table of good and bad command lines, parsed, and the
// exit codes of the real executable for the ones that fail at run time.
#include "App/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// One accepted command line. `args` holds the arguments alone, without a program name, as they go
// to ParseCommandLine. `check` looks only at the fields its row is about, so a row says nothing of
// the other fields.
struct GoodLine {
    std::vector<std::string> args;
    std::function<bool(const app::CommandLine&)> check;
};

// The empty row pins the defaults, and the row with `--frames` twice pins that the last value
// wins. The seed 18446744073709551615 is 2^64 - 1, equal to `~0ull`, so a parser going through a
// signed or floating type would fail it. 64x8192 takes the smallest and the largest side allowed.
// 2.5 has an exact float value, which makes the plain `==` sound.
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
        // The arguments joined with blanks serve the failure messages only; the parser gets the
        // vector, where an empty argument or one with blanks stays whole.
        std::string line;
        for (const auto& a : k.args)
            line += a + " ";
        std::string error;
        auto cl = app::ParseCommandLine(k.args, error);
        // Fatal, because the next line dereferences the result. One refused row therefore ends the
        // test, and the rows after it are not tried.
        ASSERT_TRUE(cl) << line << ": " << error;
        EXPECT_TRUE(k.check(*cl)) << line;
    }
}

// One refused command line with its complete message. The text is compared for equality, so
// rewording a message in the parser means changing its rows here.
struct BadLine {
    std::vector<std::string> args;
    std::string error;
};

TEST(CommandLine, BadLinesSayWhatIsWrong) {
    // An option without its value and an option with an empty value get different messages. The
    // 200 nines pin the cut: 60 characters are kept, then "...". A newline in "1\n2" must come
    // back as the four characters \x0a, giving 1\x0a2 on one line. 0x10, inf and nan are forms the
    // C library's strtof accepts, so these rows keep the parser stricter than that.
    const BadLine cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--headless", "stray"}, "unknown option \"stray\""},
        {{"--scene"}, "--scene needs a scene name"},
        {{"--scene", ""}, "--scene needs a scene name, not \"\""},
        {{"--data-dir", ""}, "--data-dir needs a folder, not \"\""},
        {{"--screenshot", ""}, "--screenshot needs a PNG path, not \"\""},
        {{"--log-file", ""}, "--log-file needs a file path, not \"\""},
        {{"--input-script", ""}, "--input-script needs a file path, not \"\""},
        // What the user typed is shown escaped and cut short, never passed to the terminal as it is.
        {{"--frames", "1\n2"}, "--frames needs a positive whole number, not \"1\\x0a2\""},
        {{"--control", "\x1b[2J\r"}, "--control needs pointer, joystick or keyboard, not \"\\x1b[2J\\x0d\""},
        {{"--size", std::string(200, '9')},
         "--size needs WIDTHxHEIGHT from 64x64 to 8192x8192, not \"" + std::string(60, '9') + "...\""},
        {{"--x\ny"}, "unknown option \"--x\\x0ay\""},
        {{"--frames", "0"}, "--frames needs a positive whole number, not \"0\""},
        {{"--frames", "12x"}, "--frames needs a positive whole number, not \"12x\""},
        {{"--frames", "-5"}, "--frames needs a positive whole number, not \"-5\""},
        {{"--seed", "-1"}, "--seed needs a non-negative whole number, not \"-1\""},
        {{"--size", "99999x99999"}, "--size needs WIDTHxHEIGHT from 64x64 to 8192x8192, not \"99999x99999\""},
        {{"--size", "63x100"}, "--size needs WIDTHxHEIGHT from 64x64 to 8192x8192, not \"63x100\""},
        {{"--size", "1280"}, "--size needs WIDTHxHEIGHT from 64x64 to 8192x8192, not \"1280\""},
        {{"--seconds", "0x10"}, "--seconds needs a positive number of seconds, not \"0x10\""},
        {{"--seconds", "0"}, "--seconds needs a positive number of seconds, not \"0\""},
        {{"--seconds", "inf"}, "--seconds needs a positive number of seconds, not \"inf\""},
        {{"--seconds", "nan"}, "--seconds needs a positive number of seconds, not \"nan\""},
        {{"--control", "mouse"}, "--control needs pointer, joystick or keyboard, not \"mouse\""},
        {{"--autopilot-style", "genius"}, "--autopilot-style needs expert or novice, not \"genius\""},
        {{"--autopilot-style"}, "--autopilot-style needs expert or novice"},
        {{"--screenshot-every", "0", "d"}, "--screenshot-every needs a positive whole number, not \"0\""},
        {{"--screenshot-every", "10"}, "--screenshot-every needs a folder after the interval"},
        {{"--screenshot-every"}, "--screenshot-every needs a frame interval and a folder"},
    };
    for (const BadLine& k : cases) {
        std::string line;
        for (const auto& a : k.args)
            line += a + " ";
        // Fresh for each row, so a message left by the row before cannot satisfy the comparison
        // below.
        std::string error;
        // Both checks are non-fatal: a row that fails is reported and the rest of the table still
        // runs.
        EXPECT_FALSE(app::ParseCommandLine(k.args, error)) << line;
        EXPECT_EQ(error, k.error) << line;
    }
}

TEST(CommandLine, UsageListsEveryOptionOnce) {
    const std::string usage = app::Usage();
    // The two blanks before and the one after make each search match a whole entry. Without the
    // last blank, "--autopilot" would also be found inside "--autopilot-style STYLE".
    for (const char* option :
         {"--help", "--headless", "--scene NAME", "--frames N", "--seed N", "--data-dir DIR",
          "--log-file PATH", "--input-script FILE", "--screenshot PATH", "--screenshot-every N DIR",
          "--debug-overlay", "--fullscreen", "--size WxH", "--verbose", "--control MODE", "--autopilot",
          "--autopilot-style STYLE", "--seconds S", "--test-mode"})
        EXPECT_NE(usage.find(std::string("  ") + option + " "), std::string::npos) << option;
}

// ---- the executable's exit codes ---------------------------------------------------

// Runs the game through the shell (after the shell commands before, if any); its exit
// code, and what it wrote to stderr.
int RunGame(const std::string& args, std::string& errors, const std::string& before) {
    // The process id keeps test processes running side by side from reading each other's errors.
    // Calls within one process reuse the name, which works because they run one after another and
    // each removes the file.
    const std::string errFile =
        std::filesystem::temp_directory_path() / ("fishgame-cli-err-" + std::to_string(getpid()));
    // `args` reaches the shell as it stands, so quotes and $(...) in it are interpreted, and a
    // caller must quote what needs it. `before` has to end with its own separator, such as "; ".
    // The redirections cover the game alone, not the commands in `before`.
    const std::string command = before + std::string(FISHGAME_PATH) + " " + args + " >/dev/null 2>" + errFile;
    int status = std::system(command.c_str());
    std::ifstream in(errFile);
    errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::filesystem::remove(errFile);
    // std::system returns a wait status, not the exit code: on Linux an exit with 2 arrives as 512
    // and is unpacked here. A shell that did not exit normally gives -1, which no row expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CommandLine, ExitCodes) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("fishgame-cli-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // Added to the rows that get as far as running or looking up a scene or file, so that they use
    // this scratch folder for their data. It goes into the shell unquoted.
    const std::string data = "--data-dir " + dir.string();
    const std::string run = "--headless --frames 2 --size 320x180 " + data;
    // A regular file standing where a folder is needed: "plain/x.png" can then never be created.
    // The temporary stream closes at the end of this statement, before any game starts.
    std::ofstream(dir / "plain") << "a file, not a folder";
    // The defaults let a row stop after its exit code. An empty `says` is found in every output,
    // so such a row checks only the code and the absence of raw control text.
    struct Case {
        std::string args;
        int code;
        std::string says = {};   // in the error output
        std::string before = {}; // shell commands first
    };
    // Code 2 stands for a request refused: a bad option, an unknown scene, a script or log file
    // that cannot be opened. Code 1 stands for a run whose screenshot could not be saved. In the
    // last rows the doubled backslashes leave \n, \r and \033 for the shell's printf, which turns
    // them into the real control bytes the game receives.
    const Case cases[] = {
        {"--help", 0},
        {"--bogus", 2},
        {"--size 99999x99999 --headless --frames 1", 2},
        {"--scene '' --headless --frames 1", 2},
        {"--data-dir '' --headless --frames 1", 2},
        {"--screenshot '' --headless --frames 1", 2},
        {"--log-file '' --headless --frames 1", 2},
        {"--input-script '' --headless --frames 1", 2},
        {"--seconds 0x10 --headless --frames 1", 2},
        {"--autopilot-style Novice --headless --frames 1", 2},
        {"--scene NoSuchScene --headless --frames 1 " + data, 2},
        {run + " --screenshot " + (dir / "ok.png").string(), 0},
        // A screenshot that cannot be written fails the run: its folder is a file, the disk is full, the
        // file may not grow (and then no part-written file is left).
        {run + " --screenshot " + (dir / "plain" / "x.png").string(), 1},
        {run + " --screenshot /dev/full", 1, "No space left on device"},
        // (The file size limit is in KiB; with its signal ignored, a write beyond it fails.)
        {run + " --screenshot " + (dir / "limited.png").string(), 1, "File too large",
         "trap '' XFSZ; ulimit -f 4; "},
        // Values the user typed are shown escaped: no line of their own, no escape bytes.
        {"--headless --frames 1 " + data + " --scene \"$(printf '1-1\\nFAKE: line')\"", 2,
         "there is no scene named \"1-1\\x0aFAKE: line\""},
        {"--headless --frames 1 " + data + " --input-script \"$(printf '/nonexistent/s\\r\\033[2J')\"", 2,
         "cannot read \"/nonexistent/s\\x0d\\x1b[2J\": no such file"},
        {"--headless --frames 1 " + data + " --log-file \"$(printf '/nonexistent/log\\nFAKE')\"", 2,
         "cannot write the log file \"/nonexistent/log\\x0aFAKE\""},
    };
    for (const Case& k : cases) {
        std::string errors;
        const int code = RunGame(k.args, errors, k.before);
        EXPECT_EQ(code, k.code) << k.args << "\n" << errors;
        EXPECT_NE(errors.find(k.says), std::string::npos) << k.args << "\n" << errors;
        // "FAKE" itself may appear, after an escaped \x0a on the same line; only a real newline
        // before it, which would start a line of its own, fails.
        EXPECT_EQ(errors.find("\nFAKE"), std::string::npos) << k.args << "\n" << errors;
        // The captured output is not repeated in this message, as it would carry the raw escape
        // byte to the terminal.
        EXPECT_EQ(errors.find('\x1b'), std::string::npos) << k.args;
    }
    // Exit code 0 alone would not prove that a picture was written. Both files are looked for
    // after the loop, so the folder has to stay until then.
    EXPECT_TRUE(fs::exists(dir / "ok.png"));
    EXPECT_FALSE(fs::exists(dir / "limited.png")) << "a screenshot that failed is not left half written";
    fs::remove_all(dir);
}

} // namespace
