#pragma once
// Keeps the rising texts (points, "Level Up") in the water: a text never rises
// under the HUD's panels along the top nor over the satiety gauge, and never leaves
// the screen at the sides. Each frame, after the texts have moved, one that reaches
// past the lowest edge of the top band is held just below it. On the texts' canvas.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Handle.h"

#include <vector>

namespace rt {
class RectTransform;
}

namespace game {

class FloatingTextBounds final : public rt::Component {
public:
    std::vector<rt::Ref<rt::RectTransform>> topBand; // the HUD's elements along the top
    float gap = 8;                                   // screen pixels kept clear below them

protected:
    void LateFrame() override;
};

} // namespace game
