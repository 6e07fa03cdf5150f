#pragma once
// A whole texture, or the picture a camera renders into a render texture, shown
// in a UI rect; uvRect picks the part shown (0..1, origin bottom-left).
#include "Runtime/UI/Graphic.h"

#include <memory>

namespace rt {

class RenderTexture;
class Texture;

class RawImage final : public Graphic {
public:
    std::shared_ptr<Texture> texture;             // shown when set
    std::shared_ptr<RenderTexture> renderTexture; // else this
    Rect uvRect{0, 0, 1, 1};

    void Paint(UIPainter& painter, const UIDrawItem& item) override;
};

} // namespace rt
