#pragma once
// A piece cut out of a picture: its pixels in a rectangle copied into a texture of
// their own, drawn with the picture's filter, so the piece looks like its place.
#include "Runtime/Render/Sprite.h"
#include "Runtime/Render/Texture.h"

#include <memory>
#include <string>

namespace game {

class PictureCut final {
public:
    // The rectangle must lie inside the picture; null when no texture can be made.
    static std::shared_ptr<rt::Sprite> Piece(const rt::Texture& picture, int x, int y, int width, int height,
                                             float pixelsPerUnit, const std::string& name);
};

} // namespace game
