/*
 * Each frame first settles whether the pad is in use, then shows or hides the label to match. Only
 * while the label shows is the line rebuilt, since the pad's style and the pause state can change
 * at any time; the label is written only when the text differs.
 */
#include "Script/GamepadHints.h"

#include "Runtime/Core/SceneObject.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Input/Input.h"
#include "Runtime/UI/TextLabel.h"

namespace game {

namespace {

// A key, a click, a finger or a mouse move means the player put the pad down.
bool OtherInputThisFrame() {
    if (rt::Input::AnyKeyDown())
        return true;
    for (const rt::Pointer& p : rt::Input::pointers())
        if (p.downThisFrame)
            return true;
    return false;
}

} // namespace

std::string GamepadHints::Line(const std::vector<Hint>& list, rt::GamepadStyle style) {
    std::string line;
    for (const auto& [button, action] : list) {
        if (!line.empty())
            line += "   ";
        line += rt::Gamepad::ButtonLabel(button, style) + " " + action;
    }
    return line;
}

void GamepadHints::EveryFrame() {
    // Pad input is tested before other input, so the pad wins when both arrive in one frame. A
    // frame with neither keeps the previous state.
    if (!rt::Gamepad::connected())
        padInUse = false;
    else if (rt::Gamepad::AnyInputThisFrame())
        padInUse = true;
    else if (OtherInputThisFrame())
        padInUse = false;
    rt::TextLabel* text = label.get();
    if (!text)
        return;
    if (text->object().activeSelf() != padInUse)
        text->object().SetActive(padInUse);
    if (!padInUse)
        return;
    const bool paused = rt::Time::timeScale() <= 0 && !pausedHints.empty();
    const std::string line = Line(paused ? pausedHints : hints, rt::Gamepad::style());
    if (text->text != line)
        text->text = line;
}

} // namespace game
