/*
 * Turns script text into a list of input commands sorted by frame, then plays them into Input as
 * the frames go by. Load reads a file and hands its bytes to Parse, which works line by line and
 * gives up at the first bad one. Apply has to be called with rising frame numbers, because its
 * cursor into the sorted list only moves forward. Positions stay as written until Apply flips them
 * against the screen height of that moment.
 */
#include "Runtime/Input/InputScript.h"

#include "Runtime/Core/AtomicFile.h"
#include "Runtime/Core/ParseNumber.h"
#include "Runtime/Input/Input.h"
#include "Runtime/Input/Screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace rt {

namespace {

// Scripts are a few thousand lines at most; anything this large is not one.
constexpr std::size_t kMaxScriptBytes = 64u << 20;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The words of one line, split at blanks.
class Words final {
public:
    explicit Words(std::string_view line) : rest_(line) {}
    // Cuts the next word off the front of rest_. The word is a view into the script's text, so it
    // must not outlive it. From "5 key" the first call gives "5" and leaves " key"; when only
    // blanks are left, word keeps its old value.
    bool Next(std::string_view& word) {
        const auto start = rest_.find_first_not_of(" \t");
        if (start == std::string_view::npos) {
            rest_ = {};
            return false;
        }
        rest_.remove_prefix(start);
        // A word that runs to the end of the line makes find_first_of return npos; min turns that
        // into the length left, since remove_prefix must not go past the end.
        const auto end = std::min(rest_.find_first_of(" \t"), rest_.size());
        word = rest_.substr(0, end);
        rest_.remove_prefix(end);
        return true;
    }

private:
    std::string_view rest_;
};

template <class T> bool ReadWhole(std::string_view word, T& out) { return rt::ParseWhole(word, out); }

// Positions may lie off the screen, but they have to be numbers.
bool ReadCoordinate(Words& words, float& out) {
    std::string_view word;
    // The finite test turns away an infinity or NaN, should the parse yield one.
    return words.Next(word) && ReadWhole(word, out) && std::isfinite(out);
}

} // namespace

std::string InputScript::Quote(std::string_view text) {
    std::string out = "\"";
    // Read as unsigned so that byte 0xC3 prints as \xc3; a negative char would be widened to eight
    // hex digits.
    for (unsigned char c : text) {
        // The opening quote counts too: after 60 plain characters the size is 61, so a 61st brings
        // the dots. An escape begun just below the limit is still written whole.
        if (out.size() > kMaxQuoted) { // counted as shown, escapes included
            out += "...";
            break;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            // A backslash, the x, two digits and the closing zero.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out + "\"";
}

std::optional<InputScript> InputScript::Parse(const std::string& source, std::string& error) {
    std::string_view text = source;
    if (text.starts_with(kByteOrderMark)) // editors on some systems write one
        text.remove_prefix(kByteOrderMark.size());
    InputScript script;
    std::string_view line;
    int number = 0;
    // Holds line and number by reference, so the message shows the line being read at the time of
    // the call.
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(number) + ": " + what + " (" + Quote(line) + ")";
        return std::nullopt;
    };
    while (!text.empty()) {
        // The last line may lack its newline. For "1 quit" end is then 6, the whole rest, and the
        // second min removes 6 characters instead of 7.
        const auto end = std::min(text.find('\n'), text.size());
        line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        // Blank lines and comments are counted as well, so the number matches what an editor
        // shows.
        ++number;
        // Words splits at spaces and tabs only, so the carriage return of a Windows line ending
        // would stick to the last word.
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        Words words(line);
        std::string_view word;
        // Next has to succeed before front() may be called; a word it returns has at least one
        // character.
        if (!words.Next(word) || word.front() == '#')
            continue;
        long frame = 0;
        if (!ReadWhole(word, frame) || frame < 1)
            return fail("expected a frame number of 1 or more");
        if (frame > kMaxFrame)
            return fail("frame number above " + std::to_string(kMaxFrame));
        std::string_view device, action;
        if (!words.Next(device))
            return fail("expected key, pointer, touch or quit");
        // Made anew for each line, so no key, id or position carries over from the line before.
        InputCommand cmd;
        cmd.frame = frame;
        if (device == "quit") {
            cmd.kind = InputCommand::Kind::Quit;
            script.commands_.push_back(cmd);
        } else if (device == "key") {
            std::string_view name;
            if (!words.Next(action) || !words.Next(name))
                return fail("expected key down|up|tap <KeyName>");
            auto key = KeyFromName(name);
            if (!key)
                return fail("unknown key name " + Quote(name));
            cmd.key = *key;
            if (action == "down" || action == "tap") {
                cmd.kind = InputCommand::Kind::KeyDown;
                script.commands_.push_back(cmd);
                // The list already holds a copy of the press, so cmd can be reused for the
                // release: "10 key tap A" gives KeyDown at 10 and KeyUp at 11.
                if (action == "tap") {
                    cmd.kind = InputCommand::Kind::KeyUp;
                    cmd.frame = frame + 1;
                    script.commands_.push_back(cmd);
                }
            } else if (action == "up") {
                cmd.kind = InputCommand::Kind::KeyUp;
                script.commands_.push_back(cmd);
            } else {
                return fail("unknown key action " + Quote(action));
            }
        } else if (device == "pointer") {
            if (!words.Next(action))
                return fail("expected pointer move|down|up|click");
            // A release takes no position; coordinates written after it are caught as unexpected
            // text below.
            if (action == "up") {
                cmd.kind = InputCommand::Kind::PointerUp;
                script.commands_.push_back(cmd);
            } else if (action == "move" || action == "down" || action == "click") {
                if (!ReadCoordinate(words, cmd.position.x) || !ReadCoordinate(words, cmd.position.y))
                    return fail("expected pointer " + std::string(action) + " <x> <y>");
                if (action == "move") {
                    cmd.kind = InputCommand::Kind::PointerMove;
                    script.commands_.push_back(cmd);
                } else {
                    cmd.kind = InputCommand::Kind::PointerDown;
                    script.commands_.push_back(cmd);
                    if (action == "click") {
                        // The release still carries the position of the press, but Apply does not
                        // use it for PointerUp.
                        cmd.kind = InputCommand::Kind::PointerUp;
                        cmd.frame = frame + 1;
                        script.commands_.push_back(cmd);
                    }
                }
            } else {
                return fail("unknown pointer action " + Quote(action));
            }
        } else if (device == "touch") {
            std::string_view id;
            if (!words.Next(action) || !words.Next(id))
                return fail("expected touch down|move|up <id>");
            // Negative ids would name the mouse.
            if (!ReadWhole(id, cmd.id) || cmd.id < 0)
                return fail("expected a finger id of 0 or more");
            if (action == "up") {
                cmd.kind = InputCommand::Kind::TouchUp;
            } else if (action == "down" || action == "move") {
                if (!ReadCoordinate(words, cmd.position.x) || !ReadCoordinate(words, cmd.position.y))
                    return fail("expected touch " + std::string(action) + " <id> <x> <y>");
                cmd.kind = action == "down" ? InputCommand::Kind::TouchDown : InputCommand::Kind::TouchMove;
            } else {
                return fail("unknown touch action " + Quote(action));
            }
            // The three touch actions differ only in kind and position, so they share this push;
            // an unknown action has returned before it.
            script.commands_.push_back(cmd);
        } else {
            return fail("unknown device " + Quote(device));
        }
        // Leftover words fail the whole parse. The command pushed above is lost along with the
        // local script.
        if (words.Next(word))
            return fail("unexpected text after the command: " + Quote(word));
    }
    // Lines may come in any order of frames. Within a frame the written order has to survive:
    // after "5 key tap A" and "6 key down A" the release at 6 must stay ahead of the new press at
    // 6.
    std::stable_sort(script.commands_.begin(), script.commands_.end(),
                     [](const InputCommand& a, const InputCommand& b) { return a.frame < b.frame; });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    FileReadResult file = ReadWholeFile(path, kMaxScriptBytes);
    if (file.status != FileReadResult::Status::Ok) {
        error = "cannot read " + Quote(path) + ": " +
                (file.status == FileReadResult::Status::Missing ? "no such file" : file.error);
        return std::nullopt;
    }
    auto script = Parse(file.bytes, error);
    // Parse knows only the line, so the path is put in front of its message here.
    if (!script)
        error = Quote(path) + ": " + error;
    return script;
}

// Plays the commands of exactly this frame and moves next_ past them for good. With commands at 3,
// 5 and 5, a first Apply(5) drops the one at 3 and plays the other two; a second Apply(5) does
// nothing.
bool InputScript::Apply(long frame) {
    bool quit = false;
    // Script y runs down from the top, screen y up from the bottom: at a height of 720 a y of 100
    // becomes 620. The height is read for each command, so a changed screen size counts at once.
    auto toScreen = [](Vec2 topLeft) {
        return Vec2{topLeft.x, static_cast<float>(Screen::height()) - topLeft.y};
    };
    while (next_ < commands_.size() && commands_[next_].frame <= frame) {
        const InputCommand& c = commands_[next_++];
        if (c.frame < frame)
            continue; // a frame that already went by
        switch (c.kind) {
        case InputCommand::Kind::KeyDown:
            Input::PressKey(c.key);
            break;
        case InputCommand::Kind::KeyUp:
            Input::ReleaseKey(c.key);
            break;
        case InputCommand::Kind::PointerMove:
            Input::MovePointer(Input::kMouse, toScreen(c.position));
            break;
        case InputCommand::Kind::PointerDown:
            Input::PressPointer(Input::kMouse, toScreen(c.position));
            break;
        case InputCommand::Kind::PointerUp:
            Input::ReleasePointer(Input::kMouse);
            break;
        case InputCommand::Kind::TouchDown:
            Input::PressPointer(c.id, toScreen(c.position));
            break;
        case InputCommand::Kind::TouchMove:
            Input::MovePointer(c.id, toScreen(c.position));
            break;
        case InputCommand::Kind::TouchUp:
            Input::ReleasePointer(c.id);
            break;
        case InputCommand::Kind::Quit:
            // Only noted, so that commands written after the quit for the same frame are still
            // fed.
            quit = true;
            break;
        }
    }
    return quit;
}

} // namespace rt
