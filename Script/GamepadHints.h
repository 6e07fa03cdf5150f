#pragma once
// A line of hints that names the controller's own buttons ("A 冲刺 · B 射击") while
// a pad is in use: shown from the pad's first press or push, hidden again when a
// key, the mouse or a finger is used, or the pad is pulled out. While the time
// scale is 0 (a panel is open) the paused hints are shown instead.
#include "Runtime/Core/Component.h"
#include "Runtime/Input/Gamepad.h"

#include <string>
#include <utility>
#include <vector>

namespace rt {
class TextLabel;
}

namespace game {

class GamepadHints final : public rt::Component {
public:
    using Hint = std::pair<rt::GamepadButton, std::string>;

    rt::Ref<rt::TextLabel> label;
    std::vector<Hint> hints;
    std::vector<Hint> pausedHints; // empty: the same as hints

    // The line for these hints on a pad of this style.
    static std::string Line(const std::vector<Hint>& hints, rt::GamepadStyle style);
    bool IsPadInUse() const { return padInUse; }

protected:
    void EveryFrame() override;

private:
    bool padInUse = false;
};

} // namespace game
