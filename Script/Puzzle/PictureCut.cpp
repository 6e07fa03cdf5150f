/*
 * Gives each piece its own copy of the pixels, so PuzzleManager can release a piece's texture
 * without touching the source picture; a failed texture yields null.
 */
#include "Script/Puzzle/PictureCut.h"

namespace game {

std::shared_ptr<rt::Sprite> PictureCut::Piece(const rt::Texture& picture, int x, int y, int width, int height,
                                              float pixelsPerUnit, const std::string& name) {
    auto texture = rt::Texture::FromPixels(width, height, picture.GetPixels32(x, y, width, height), name);
    if (!texture)
        return nullptr;
    texture->SetFilter(picture.filter());
    texture->Commit();
    return rt::Sprite::Whole(texture, pixelsPerUnit, name);
}

} // namespace game
