#pragma once
// A replayable script of input by frame number, one command a line:
//
//   # comment                       (blank lines and comments are skipped)
//   <frame> key down <KeyName>      (KeyName as in Key.h: A, Space, Escape, Alpha1 ...)
//   <frame> key up <KeyName>
//   <frame> key tap <KeyName>       (down at <frame>, up at <frame>+1)
//   <frame> pointer move <x> <y>    (window pixels from the top-left corner)
//   <frame> pointer down <x> <y>    (left button / finger at x, y)
//   <frame> pointer up
//   <frame> pointer click <x> <y>   (down at <frame>, up at <frame>+1)
//   <frame> touch down|move <id> <x> <y>
//   <frame> touch up <id>
//   <frame> quit
//
// Frames count from 1, the first frame of the run, up to kMaxFrame. A UTF-8
// byte-order mark at the start is skipped.
#include "Runtime/Core/Math.h"
#include "Runtime/Input/Key.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct InputCommand {
    enum class Kind {
        KeyDown,
        KeyUp,
        PointerMove,
        PointerDown,
        PointerUp,
        TouchDown,
        TouchMove,
        TouchUp,
        Quit
    };
    long frame = 0;
    Kind kind = Kind::Quit;
    Key key = Key::None;
    int id = 0;
    Vec2 position; // top-left origin as written in the script
};

class InputScript final {
public:
    // About 190 days at 60 frames a second: later frames are a mistake, and they
    // keep frame + 1 (the up of a tap or click) in range.
    static constexpr long kMaxFrame = 1'000'000'000;

    // Parses the text; on a malformed line returns nullopt and fills error with
    // "line N: what is wrong" and the line, escaped and cut short.
    static std::optional<InputScript> Parse(const std::string& text, std::string& error);
    // Reads a regular file (not a folder) and parses it.
    static std::optional<InputScript> Load(const std::string& path, std::string& error);
    // Outside text (a script's, a command line's) as error messages show it: quoted,
    // bytes outside printable ASCII as \xNN, cut once about kMaxQuoted characters are shown.
    static std::string Quote(std::string_view text);
    static constexpr std::size_t kMaxQuoted = 60;

    // Feeds the commands of this frame into Input; returns true when a quit was asked.
    bool Apply(long frame);
    const std::vector<InputCommand>& commands() const { return commands_; }
    long lastFrame() const { return commands_.empty() ? 0 : commands_.back().frame; }

private:
    std::vector<InputCommand> commands_; // sorted by frame, stable
    std::size_t next_ = 0;
};

} // namespace rt
