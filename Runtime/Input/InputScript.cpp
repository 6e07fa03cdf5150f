#include "Runtime/Input/InputScript.h"

#include "Runtime/Input/Input.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace rt {

namespace {

bool ReadFloat(std::istringstream& in, float& out) { return static_cast<bool>(in >> out); }

} // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, std::string& error) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(number) + ": " + what + " (\"" + line + "\")";
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;
        std::istringstream in(line);
        long frame = 0;
        std::string device, action;
        if (!(in >> frame) || frame < 1)
            return fail("expected a frame number of 1 or more");
        if (!(in >> device))
            return fail("expected key, pointer, touch or quit");
        InputCommand cmd;
        cmd.frame = frame;
        if (device == "quit") {
            cmd.kind = InputCommand::Kind::Quit;
            script.commands_.push_back(cmd);
        } else if (device == "key") {
            std::string name;
            if (!(in >> action >> name))
                return fail("expected key down|up|tap <KeyName>");
            auto key = KeyFromName(name);
            if (!key)
                return fail("unknown key name " + name);
            cmd.key = *key;
            if (action == "down" || action == "tap") {
                cmd.kind = InputCommand::Kind::KeyDown;
                script.commands_.push_back(cmd);
                if (action == "tap") {
                    cmd.kind = InputCommand::Kind::KeyUp;
                    cmd.frame = frame + 1;
                    script.commands_.push_back(cmd);
                }
            } else if (action == "up") {
                cmd.kind = InputCommand::Kind::KeyUp;
                script.commands_.push_back(cmd);
            } else {
                return fail("unknown key action " + action);
            }
        } else if (device == "pointer") {
            if (!(in >> action))
                return fail("expected pointer move|down|up|click");
            if (action == "up") {
                cmd.kind = InputCommand::Kind::PointerUp;
                script.commands_.push_back(cmd);
            } else {
                if (!ReadFloat(in, cmd.position.x) || !ReadFloat(in, cmd.position.y))
                    return fail("expected pointer " + action + " <x> <y>");
                if (action == "move") {
                    cmd.kind = InputCommand::Kind::PointerMove;
                    script.commands_.push_back(cmd);
                } else if (action == "down" || action == "click") {
                    cmd.kind = InputCommand::Kind::PointerDown;
                    script.commands_.push_back(cmd);
                    if (action == "click") {
                        cmd.kind = InputCommand::Kind::PointerUp;
                        cmd.frame = frame + 1;
                        script.commands_.push_back(cmd);
                    }
                } else {
                    return fail("unknown pointer action " + action);
                }
            }
        } else if (device == "touch") {
            if (!(in >> action >> cmd.id))
                return fail("expected touch down|move|up <id>");
            if (action == "up") {
                cmd.kind = InputCommand::Kind::TouchUp;
            } else {
                if (!ReadFloat(in, cmd.position.x) || !ReadFloat(in, cmd.position.y))
                    return fail("expected touch " + action + " <id> <x> <y>");
                if (action == "down")
                    cmd.kind = InputCommand::Kind::TouchDown;
                else if (action == "move")
                    cmd.kind = InputCommand::Kind::TouchMove;
                else
                    return fail("unknown touch action " + action);
            }
            script.commands_.push_back(cmd);
        } else {
            return fail("unknown device " + device);
        }
        std::string extra;
        if (in >> extra)
            return fail("unexpected text after the command: " + extra);
    }
    std::stable_sort(script.commands_.begin(), script.commands_.end(),
                     [](const InputCommand& a, const InputCommand& b) { return a.frame < b.frame; });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << file.rdbuf();
    auto script = Parse(buffer.str(), error);
    if (!script)
        error = path + ": " + error;
    return script;
}

bool InputScript::Apply(long frame) {
    bool quit = false;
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
            quit = true;
            break;
        }
    }
    return quit;
}

} // namespace rt
