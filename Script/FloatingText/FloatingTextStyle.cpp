/*
 * Copies the stored look onto a label and answers lookups by text type. ApplyStyle sets label
 * properties directly, while the getters let the manager ask for the colour, scale, offset, random
 * range or delay of one type without knowing which field holds it. Custom texts share the score's
 * offset and range but have their own colour and scale.
 */
#include "Script/FloatingText/FloatingTextStyle.h"

#include "Runtime/Render/Color32.h"
#include "Runtime/UI/TextLabel.h"

namespace game {

// A null label is ignored, and an empty fontAsset leaves the label's present font in place.
void FloatingTextStyle::ApplyStyle(rt::TextLabel* label) const {
    if (!label)
        return;
    if (!fontAsset.empty())
        label->font = fontAsset;
    label->fontSize = fontSize;
    // The style is a bit mask: bit 1 is bold and bit 2 italic, so 3 switches on both and 0
    // neither.
    label->bold = (fontStyle & 1) != 0;
    label->italic = (fontStyle & 2) != 0;
    // Spacing here is extra space in hundredths of the font size; the label has
    // no letter or word spacing, so characterSpacing and wordSpacing stay unused.
    label->lineSpacing = 1 + lineSpacing / 100;
    if (enableOutline) {
        label->outlineColor = rt::Color32::From(outlineColor).ToColor();
        // The stored width is a share of the font size, and half of it is used: 0.2 * 24 * 0.5 =
        // 2.4 with the defaults.
        label->outlineWidth = outlineWidth * fontSize * 0.5f;
    } else {
        // Written explicitly so that a label which had an outline before loses it.
        label->outlineWidth = 0;
    }
    label->alignment = rt::TextAlignment::MiddleCenter;
    label->horizontalOverflow = rt::HorizontalOverflow::Overflow;
    label->verticalOverflow = rt::VerticalOverflow::Overflow;
}

rt::Color FloatingTextStyle::GetColor(FloatingTextType type) const {
    switch (type) {
    case FloatingTextType::Score:
        return scoreColor;
    case FloatingTextType::Satiety:
        return satietyColor;
    case FloatingTextType::Custom:
        return customColor;
    }
    // Reached only by a value outside the enum's named members, such as a cast integer.
    return rt::Color::White();
}

void FloatingTextStyle::SetColor(FloatingTextType type, rt::Color color) {
    switch (type) {
    case FloatingTextType::Score:
        scoreColor = color;
        break;
    case FloatingTextType::Satiety:
        satietyColor = color;
        break;
    case FloatingTextType::Custom:
        customColor = color;
        break;
    }
}

float FloatingTextStyle::GetScaleMultiplier(FloatingTextType type) const {
    switch (type) {
    case FloatingTextType::Score:
        return scoreScaleMultiplier;
    case FloatingTextType::Satiety:
        return satietyScaleMultiplier;
    case FloatingTextType::Custom:
        return customScaleMultiplier;
    }
    return 1;
}

rt::Vec3 FloatingTextStyle::GetOffset(FloatingTextType type) const {
    switch (type) {
    case FloatingTextType::Score:
    case FloatingTextType::Custom:
        return scoreOffsetFromPlayer;
    case FloatingTextType::Satiety:
        return satietyOffsetFromPlayer;
    }
    return {};
}

float FloatingTextStyle::GetRandomOffsetRange(FloatingTextType type) const {
    switch (type) {
    case FloatingTextType::Score:
    case FloatingTextType::Custom:
        return scoreRandomOffsetRange;
    case FloatingTextType::Satiety:
        return satietyRandomOffsetRange;
    }
    return 0.5f;
}

// Custom falls into the default branch and so has no delay.
float FloatingTextStyle::GetDisplayDelay(FloatingTextType type) const {
    switch (type) {
    case FloatingTextType::Score:
        return scoreDisplayDelay;
    case FloatingTextType::Satiety:
        return satietyDisplayDelay;
    default:
        return 0;
    }
}

} // namespace game
