#pragma once
// A white ring around a sprite's shape: the picture's silhouette grown by a number
// of pixels, less the silhouette itself. Tinted by a sprite renderer's colour and
// drawn with the sprite's object, it outlines the picture; the pivot is moved so
// the ring sits exactly around the original at the same position and scale.
#include <memory>

namespace rt {

class Sprite;

class SpriteOutline final {
public:
    // Null when the source has no readable pixels or thickness is below 1.
    static std::shared_ptr<Sprite> Make(const Sprite& source, int thickness);
};

} // namespace rt
