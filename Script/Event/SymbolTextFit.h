#pragma once
// Draws a label's text otherwise while it is a lone symbol: the event timer's "∞",
// in the pale, outlined style of the digits, is two round loops in the middle of
// the star badge and reads as a pair of eyes rather than as a count. As a symbol
// it is drawn larger, in thin strokes with a thin outline, and drawn out sideways
// across the star as wide and flat as the figures it stands for. Numbers keep the
// label's own look.
#include "Runtime/Core/Component.h"

#include <string>

namespace rt {
class TextLabel;
}

namespace game {

class SymbolTextFit final : public rt::Component {
public:
    std::string symbol = "∞";
    float symbolFontScale = 1.6f;
    float symbolWidthScale = 1.6f; // of its drawn lines, across
    float symbolOutlineScale = 0.5f;

protected:
    void OnStart() override;
    // After the frame's routines, which write the timer.
    void LateFrame() override;

private:
    struct Look {
        float fontSize = 0, outlineWidth = 0, widthScale = 1;
        bool bold = false;
    };
    static Look Of(const rt::TextLabel& label);
    static void Apply(rt::TextLabel& label, const Look& look);

    Look plain;
    bool started = false;
};

} // namespace game
