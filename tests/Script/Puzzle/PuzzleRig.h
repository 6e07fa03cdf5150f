#pragma once
// A play field with a puzzle manager at the origin and a picture whose every pixel
// tells where it came from (red = x, green = y), to check what the pieces carry.
#include "Runtime/Render/Sprite.h"
#include "Runtime/Render/Texture.h"
#include "Script/Puzzle/PuzzleManager.h"
#include "tests/Script/PlayField.h"

#include <memory>
#include <vector>

namespace puzzletest {

// W x H pixels; pixel (x, y) is (x, y, 7, 255) in 8 bits (so W, H <= 256).
inline std::shared_ptr<rt::Texture> CoordinatePicture(int W, int H) {
    std::vector<rt::Color32> pixels;
    pixels.reserve(static_cast<std::size_t>(W * H));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            pixels.push_back({static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255});
    return rt::Texture::FromPixels(W, H, std::move(pixels), "coordinates");
}

class PuzzleRig : public gametest::PlayField {
protected:
    game::PuzzleManager& MakePuzzle(float pixelsPerUnit = 50, int W = 200, int H = 160) {
        picture = rt::Sprite::Whole(CoordinatePicture(W, H), pixelsPerUnit, "reef");
        auto& o = host.scene().CreateObject("PuzzleManager");
        auto& p = o.AddComponent<game::PuzzleManager>();
        p.sourceSprite = picture;
        p.backgroundSprite = picture;
        return p;
    }

    std::shared_ptr<rt::Sprite> picture;
};

} // namespace puzzletest
