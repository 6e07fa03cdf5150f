/*
 * Switches a label between its own look and a symbol look, depending on its text. OnStart stores
 * the label's look once, and LateFrame works out the wanted look from that stored one every frame,
 * so the factors do not pile up and a return to numbers restores the start values. A later style
 * change made elsewhere is overwritten.
 */
#include "Script/Event/SymbolTextFit.h"

#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/TextLabel.h"

namespace game {

SymbolTextFit::Look SymbolTextFit::Of(const rt::TextLabel& label) {
    // A label without a rectangle counts as width 1, and Apply then leaves the width alone.
    const auto* rect = label.GetComponent<rt::RectTransform>();
    return {.fontSize = label.fontSize,
            .outlineWidth = label.outlineWidth,
            .widthScale = rect ? rect->localScale().x : 1,
            .bold = label.bold};
}

void SymbolTextFit::Apply(rt::TextLabel& label, const Look& look) {
    // Only a change: the label is laid out again when its style differs.
    if (label.fontSize != look.fontSize)
        label.fontSize = look.fontSize;
    if (label.outlineWidth != look.outlineWidth)
        label.outlineWidth = look.outlineWidth;
    if (auto* rect = label.GetComponent<rt::RectTransform>()) {
        const rt::Vec3 scale = rect->localScale();
        if (scale.x != look.widthScale)
            rect->SetLocalScale({look.widthScale, scale.y, scale.z});
    }
    if (label.bold != look.bold)
        label.bold = look.bold;
}

void SymbolTextFit::OnStart() {
    if (auto* label = GetComponent<rt::TextLabel>()) {
        plain = Of(*label);
        // Without a label at the start there is no look to go back to, so LateFrame stays idle for
        // good.
        started = true;
    }
    LateFrame();
}

void SymbolTextFit::LateFrame() {
    auto* label = GetComponent<rt::TextLabel>();
    if (!label || !started)
        return;
    if (label->text != symbol) {
        Apply(*label, plain);
        return;
    }
    // A font size of 40 becomes 64 and an outline of 0.2 becomes 0.1, the same on every frame.
    Apply(*label, {.fontSize = plain.fontSize * symbolFontScale,
                   .outlineWidth = plain.outlineWidth * symbolOutlineScale,
                   .widthScale = plain.widthScale * symbolWidthScale,
                   .bold = false});
}

} // namespace game
