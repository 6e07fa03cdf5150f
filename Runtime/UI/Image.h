#pragma once
// A picture or a plain colour filling a UI rect, tinted by its colour.
#include "Runtime/UI/Graphic.h"
#include "Runtime/UI/UIPainter.h"

namespace rt {

enum class ImageType {
    Simple, // the sprite stretched over the rect
    Sliced, // nine slices: corners keep their size, edges and centre stretch (panels)
};

class Image final : public Graphic {
  public:
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;       // Simple: fit the sprite inside the rect, centred
    SliceBorder border;                // Sliced: border widths in sprite pixels
    float pixelsPerUnitMultiplier = 1; // Sliced: sprite pixels per canvas unit of the borders
    bool fillCenter = true;

    void Paint(UIPainter& painter, const UIDrawItem& item) override;
};

} // namespace rt
