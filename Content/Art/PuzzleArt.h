#pragma once
// The puzzle's own pictures: the cut-out hole a gap shows, the rim and the shadow
// that make a box read as a tile lifted off the picture, and the magnifier's rim.
#include "Content/WorldScale.h"

#include <memory>
#include <string>

namespace rt {
class Sprite;
}

namespace game {

class PuzzleArt final {
public:
    // Gaps and boxes are this many world units square (a little less than a fish
    // picture is tall), drawn at the levels' background density.
    static constexpr float kPieceSize = 0.8f * kWorldUnit;
    static constexpr float kPixelsPerUnit = 50;

    // "puzzle_hole", "puzzle_rim", "puzzle_shadow" (kPieceSize square), "lens_rim"
    // (a UI picture). Null (and an error) for other names.
    static std::shared_ptr<rt::Sprite> Sprite(const std::string& name);
};

} // namespace game
