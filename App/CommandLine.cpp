#include "App/CommandLine.h"

#include "Runtime/Core/ParseNumber.h"
#include "Runtime/Input/InputScript.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <functional>

namespace app {

namespace {

template <class T> bool ParseNumber(const std::string& text, T& out) { return rt::ParseWhole(text, out); }

// A screen larger than this would not fit in memory as a software surface.
constexpr int kMinSide = 64, kMaxSide = 8192;

// One row per option: the parser and the usage text are both made from this table.
struct OptionRow {
    const char* names; // as CLI11 takes them: "-h,--help"
    const char* shown; // the left column of the usage text
    const char* help;  // the right column
    int values;        // 0 for a flag
    const char* needs; // what a missing value is called ("a scene name")
    // Takes the values into the command line, or fills error and returns false.
    std::function<bool(CommandLine&, const std::vector<std::string>&, std::string&)> take;
};

// Values are shown escaped and cut short: a newline or an escape byte in one must not
// reach the terminal as it is.
std::string Shown(const std::string& value) { return rt::InputScript::Quote(value); }

bool Reject(std::string& error, const std::string& option, const std::string& needs,
            const std::string& value) {
    error = option + " needs " + needs + ", not " + Shown(value);
    return false;
}

// A value that must not be empty (an empty scene or folder would silently mean the
// default, an empty path nothing at all).
auto Text(std::string CommandLine::*field, const char* option, const char* needs) {
    return [=](CommandLine& cl, const std::vector<std::string>& v, std::string& error) {
        if (v[0].empty())
            return Reject(error, option, needs, v[0]);
        cl.*field = v[0];
        return true;
    };
}
auto Flag(bool CommandLine::*field) {
    return [=](CommandLine& cl, const std::vector<std::string>&, std::string&) {
        cl.*field = true;
        return true;
    };
}

const std::vector<OptionRow>& Options() {
    static const std::vector<OptionRow> rows = {
        {"-h,--help", "--help", "show this help", 0, "", Flag(&CommandLine::help)},
        {"--headless", "--headless", "run without a window or sound device", 0, "",
         Flag(&CommandLine::headless)},
        {"--scene", "--scene NAME", "start in scene NAME", 1, "a scene name",
         Text(&CommandLine::scene, "--scene", "a scene name")},
        {"--frames", "--frames N", "stop after N frames", 1, "a frame count",
         [](CommandLine& cl, const std::vector<std::string>& v, std::string& error) {
             if (!ParseNumber(v[0], cl.frames) || cl.frames < 1)
                 return Reject(error, "--frames", "a positive whole number", v[0]);
             return true;
         }},
        {"--seed", "--seed N", "seed the random generator (default: from the clock; 1 headless)", 1,
         "a number",
         [](CommandLine& cl, const std::vector<std::string>& v, std::string& error) {
             if (!ParseNumber(v[0], cl.seed))
                 return Reject(error, "--seed", "a non-negative whole number", v[0]);
             cl.seedGiven = true;
             return true;
         }},
        {"--data-dir", "--data-dir DIR", "keep settings in DIR (default: the user's data folder)", 1,
         "a folder", Text(&CommandLine::dataDir, "--data-dir", "a folder")},
        {"--log-file", "--log-file PATH", "write every log line to PATH", 1, "a file path",
         Text(&CommandLine::logFile, "--log-file", "a file path")},
        {"--input-script", "--input-script FILE", "replay key and pointer input from FILE (see README)", 1,
         "a file path", Text(&CommandLine::inputScript, "--input-script", "a file path")},
        {"--screenshot", "--screenshot PATH", "save the last frame as a PNG", 1, "a PNG path",
         Text(&CommandLine::screenshot, "--screenshot", "a PNG path")},
        {"--screenshot-every", "--screenshot-every N DIR", "save every Nth frame as a PNG into DIR", 2,
         "a frame interval and a folder",
         [](CommandLine& cl, const std::vector<std::string>& v, std::string& error) {
             if (!ParseNumber(v[0], cl.screenshotEvery) || cl.screenshotEvery < 1)
                 return Reject(error, "--screenshot-every", "a positive whole number", v[0]);
             if (v.size() < 2) {
                 error = "--screenshot-every needs a folder after the interval";
                 return false;
             }
             cl.screenshotDir = v[1];
             return true;
         }},
        {"--debug-overlay", "--debug-overlay", "show the debug overlay (toggle with F3)", 0, "",
         Flag(&CommandLine::debugOverlay)},
        {"--fullscreen", "--fullscreen", "start in fullscreen (toggle with F11)", 0, "",
         Flag(&CommandLine::fullscreen)},
        {"--size", "--size WxH", "window size (default 1280x720)", 1, "WIDTHxHEIGHT",
         [](CommandLine& cl, const std::vector<std::string>& v, std::string& error) {
             const std::string& s = v[0];
             auto x = s.find('x');
             int w = 0, h = 0;
             if (x == std::string::npos || !ParseNumber(s.substr(0, x), w) ||
                 !ParseNumber(s.substr(x + 1), h) || w < kMinSide || h < kMinSide || w > kMaxSide ||
                 h > kMaxSide)
                 return Reject(error, "--size", "WIDTHxHEIGHT from 64x64 to 8192x8192", s);
             cl.width = w;
             cl.height = h;
             return true;
         }},
        {"--verbose", "--verbose", "print information log lines too", 0, "", Flag(&CommandLine::verbose)},
        {"--control", "--control MODE", "steering: pointer, joystick or keyboard (default: by device)", 1,
         "pointer, joystick or keyboard",
         [](CommandLine& cl, const std::vector<std::string>& v, std::string& error) {
             if (v[0] != "pointer" && v[0] != "joystick" && v[0] != "keyboard")
                 return Reject(error, "--control", "pointer, joystick or keyboard", v[0]);
             cl.control = v[0];
             return true;
         }},
        {"--autopilot", "--autopilot", "let the demo autopilot play (headless: 60 s of game time)", 0, "",
         Flag(&CommandLine::autopilot)},
        {"--autopilot-style", "--autopilot-style STYLE",
         "how the autopilot plays: expert (default) or novice, a newcomer; implies --autopilot", 1,
         "expert or novice",
         [](CommandLine& cl, const std::vector<std::string>& v, std::string& error) {
             if (v[0] != "expert" && v[0] != "novice")
                 return Reject(error, "--autopilot-style", "expert or novice", v[0]);
             cl.autopilotStyle = v[0];
             cl.autopilot = true;
             return true;
         }},
        {"--seconds", "--seconds S", "how long the autopilot plays, in game seconds", 1,
         "a number of seconds",
         [](CommandLine& cl, const std::vector<std::string>& v, std::string& error) {
             // Decimal only: "0x10" is not sixteen seconds.
             double sec = 0;
             if (!ParseNumber(v[0], sec) || !(sec > 0) || sec > 86400)
                 return Reject(error, "--seconds", "a positive number of seconds", v[0]);
             cl.seconds = static_cast<float>(sec);
             return true;
         }},
        {"--test-mode", "--test-mode", "the digit keys 1-9 and 0 start events", 0, "",
         Flag(&CommandLine::testMode)},
    };
    return rows;
}

// The option a CLI11 message is about: its text starts with the option's name.
const OptionRow* RowNamed(const std::string& message) {
    for (const OptionRow& row : Options()) {
        std::string longName = row.shown;
        longName = longName.substr(0, longName.find(' '));
        // The colon or space after the name keeps --screenshot from matching a message about
        // --screenshot-every.
        if (message.rfind(longName + ":", 0) == 0 || message.rfind(longName + " ", 0) == 0)
            return &row;
    }
    return nullptr;
}

} // namespace

std::string Usage() {
    std::string text = "usage: fishgame [options]\n";
    for (const OptionRow& row : Options()) {
        std::string left = row.shown;
        // Pads to 25 characters, always with at least one space. "--screenshot-every N DIR" has 24
        // and just fits; a longer entry would push its own help text to the right.
        left.resize(std::max<std::size_t>(left.size() + 1, 25), ' ');
        text += "  " + left + row.help + "\n";
    }
    return text;
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CLI::App parser{"fishgame"};
    parser.set_help_flag(); // --help is a row of the table like any other
    parser.allow_extras();
    const auto& rows = Options();
    std::vector<std::vector<std::string>> values(rows.size());
    std::vector<CLI::Option*> options(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].values == 0) {
            options[i] = parser.add_flag(rows[i].names);
        } else {
            options[i] = parser.add_option(rows[i].names, values[i])
                             ->expected(1, rows[i].values) // a short count is reported by the row
                             ->allow_extra_args(false)
                             ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
        }
    }
    std::vector<std::string> reversed(args.rbegin(), args.rend()); // CLI11 takes them last first
    try {
        parser.parse(reversed);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports a missing value by the option's name; say what it needs.
        const OptionRow* row = RowNamed(e.what());
        error = row && row->values > 0 ? std::string(row->names).substr(std::string(row->names).find("--")) +
                                             " needs " + row->needs
                                       : e.what();
        return std::nullopt;
    }
    if (!parser.remaining().empty()) {
        error = "unknown option " + Shown(parser.remaining().front());
        return std::nullopt;
    }
    CommandLine cl;
    // In the table's order, so that the first bad option is the one reported.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (options[i]->count() == 0)
            continue;
        if (rows[i].values > 0 && values[i].empty()) {
            error = std::string(rows[i].names) + " needs " + rows[i].needs;
            return std::nullopt;
        }
        if (!rows[i].take(cl, values[i], error))
            return std::nullopt;
    }
    return cl;
}

} // namespace app
