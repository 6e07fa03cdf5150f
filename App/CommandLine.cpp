#include "App/CommandLine.h"

#include <charconv>
#include <cstdlib>

namespace app {

namespace {

template <class T> bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

} // namespace

std::string Usage() {
    return "usage: fishgame [options]\n"
           "  --help                   show this help\n"
           "  --headless               run without a window or sound device\n"
           "  --scene NAME             start in scene NAME\n"
           "  --frames N               stop after N frames\n"
           "  --seed N                 seed the random generator (default: from the clock; 1 headless)\n"
           "  --data-dir DIR           keep settings in DIR (default: the user's data folder)\n"
           "  --log-file PATH          write every log line to PATH\n"
           "  --input-script FILE      replay key and pointer input from FILE (see README)\n"
           "  --screenshot PATH        save the last frame as a PNG\n"
           "  --screenshot-every N DIR save every Nth frame as a PNG into DIR\n"
           "  --debug-overlay          show the debug overlay (toggle with F3)\n"
           "  --fullscreen             start in fullscreen (toggle with F11)\n"
           "  --size WxH               window size (default 1280x720)\n"
           "  --verbose                print information log lines too\n"
           "  --control MODE           steering: pointer, joystick or keyboard (default: by device)\n"
           "  --autopilot              let the demo autopilot play (headless: 60 s of game time)\n"
           "  --seconds S              how long the autopilot plays, in game seconds\n"
           "  --test-mode              the digit keys 1-9 and 0 start events\n";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--debug-overlay") {
            cl.debugOverlay = true;
        } else if (a == "--verbose") {
            cl.verbose = true;
        } else if (a == "--fullscreen") {
            cl.fullscreen = true;
        } else if (a == "--autopilot") {
            cl.autopilot = true;
        } else if (a == "--test-mode") {
            cl.testMode = true;
        } else if (a == "--control") {
            auto v = value("pointer, joystick or keyboard");
            if (!v)
                return std::nullopt;
            if (*v != "pointer" && *v != "joystick" && *v != "keyboard") {
                error = "--control needs pointer, joystick or keyboard, not '" + *v + "'";
                return std::nullopt;
            }
            cl.control = *v;
        } else if (a == "--seconds") {
            auto v = value("a number of seconds");
            if (!v)
                return std::nullopt;
            char* end = nullptr;
            double sec = std::strtod(v->c_str(), &end);
            if (v->empty() || *end != '\0' || !(sec > 0) || sec > 86400) {
                error = "--seconds needs a positive number of seconds, not '" + *v + "'";
                return std::nullopt;
            }
            cl.seconds = static_cast<float>(sec);
        } else if (a == "--scene") {
            auto v = value("a scene name");
            if (!v)
                return std::nullopt;
            cl.scene = *v;
        } else if (a == "--frames") {
            auto v = value("a frame count");
            if (!v)
                return std::nullopt;
            if (!ParseNumber(*v, cl.frames) || cl.frames < 1) {
                error = "--frames needs a positive whole number, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            auto v = value("a number");
            if (!v)
                return std::nullopt;
            if (!ParseNumber(*v, cl.seed)) {
                error = "--seed needs a non-negative whole number, not '" + *v + "'";
                return std::nullopt;
            }
            cl.seedGiven = true;
        } else if (a == "--data-dir") {
            auto v = value("a folder");
            if (!v)
                return std::nullopt;
            cl.dataDir = *v;
        } else if (a == "--log-file") {
            auto v = value("a file path");
            if (!v)
                return std::nullopt;
            cl.logFile = *v;
        } else if (a == "--input-script") {
            auto v = value("a file path");
            if (!v)
                return std::nullopt;
            cl.inputScript = *v;
        } else if (a == "--screenshot") {
            auto v = value("a PNG path");
            if (!v)
                return std::nullopt;
            cl.screenshot = *v;
        } else if (a == "--screenshot-every") {
            auto n = value("a frame interval and a folder");
            if (!n)
                return std::nullopt;
            if (!ParseNumber(*n, cl.screenshotEvery) || cl.screenshotEvery < 1) {
                error = "--screenshot-every needs a positive whole number, not '" + *n + "'";
                return std::nullopt;
            }
            auto dir = value("a folder after the interval");
            if (!dir)
                return std::nullopt;
            cl.screenshotDir = *dir;
        } else if (a == "--size") {
            auto v = value("WIDTHxHEIGHT");
            if (!v)
                return std::nullopt;
            auto x = v->find('x');
            if (x == std::string::npos || !ParseNumber(v->substr(0, x), cl.width) ||
                !ParseNumber(v->substr(x + 1), cl.height) || cl.width < 64 || cl.height < 64) {
                error = "--size needs WIDTHxHEIGHT of at least 64x64, not '" + *v + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return cl;
}

} // namespace app
