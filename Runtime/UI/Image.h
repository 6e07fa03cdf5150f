#pragma once
// A sprite, or a plain colour when there is none, filling a UI rect and tinted by
// its colour.
#include "Runtime/UI/Graphic.h"
#include "Runtime/UI/UIPainter.h"

#include <memory>

namespace rt {

class Sprite;

enum class ImageType {
    Simple, // the sprite stretched over the rect
    Sliced, // nine slices: corners keep their size, edges and centre stretch (panels)
};

class Image final : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false; // Simple: the sprite fits inside the rect, centred, uncut
    SliceBorder border;          // Sliced: border widths in sprite pixels
    float borderScale = 1;       // Sliced: canvas units per sprite pixel of the borders
    bool fillCenter = true;      // Sliced: draw the middle slice

    // The part of the rect the picture covers (all of it unless the aspect is kept).
    Rect DrawnRect(const Rect& rect) const;
    // Sets the rect's size to the sprite's pixel size.
    void SetNativeSize();

    void Paint(UIPainter& painter, const UIDrawItem& item) override;
};

} // namespace rt
