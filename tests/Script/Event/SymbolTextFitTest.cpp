// The event timer's lone "∞" is drawn apart from the digits' look, and a number
// gets the label's own look back.
#include "../PlayField.h"

#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/Event/SymbolTextFit.h"

namespace {

class SymbolTextFitTest : public gametest::PlayField {};

TEST_F(SymbolTextFitTest, TheSymbolIsDrawnLargerAndThinAndANumberPlain) {
    auto& o = host.scene().CreateObject("EventTimerText");
    auto& rect = rt::RectTransform::On(o);
    auto& label = o.AddComponent<rt::TextLabel>();
    label.fontSize = 40;
    label.outlineWidth = 4;
    label.bold = true;
    label.text = "12.0";
    // Added once the label has its look, because that look is what must come back later.
    auto& fit = o.AddComponent<game::SymbolTextFit>();
    Frames(1);
    EXPECT_EQ(label.fontSize, 40);
    label.text = "∞";
    Frames(1);
    // Expected values come from the component's own scales, so tuning those does not break the
    // test.
    EXPECT_EQ(label.fontSize, 40 * fit.symbolFontScale);
    EXPECT_EQ(label.outlineWidth, 4 * fit.symbolOutlineScale);
    EXPECT_FALSE(label.bold);
    // The narrowing is done on the rect, not in the font.
    EXPECT_EQ(rect.localScale().x, fit.symbolWidthScale);
    // Not a number either: a text other than the lone symbol is enough to restore the size,
    // outline, weight and width.
    label.text = "Ready...";
    Frames(1);
    EXPECT_EQ(label.fontSize, 40);
    EXPECT_EQ(label.outlineWidth, 4);
    EXPECT_TRUE(label.bold);
    EXPECT_EQ(rect.localScale().x, 1);
}

} // namespace
