#pragma once
// A short line on screen that answers a press and goes by itself: Show writes the
// text into the label on this object and clears it after the given real seconds.
// A later Show restarts the wait.
#include "Runtime/Core/Component.h"

#include <string>

namespace game {

class TimedHint final : public rt::Component {
public:
    float seconds = 2; // how long a hint stays, in real time (menus may stand still)

    void Show(const std::string& text);
    bool IsShown() const { return left > 0; }

protected:
    void EveryFrame() override;

private:
    float left = 0;
};

} // namespace game
