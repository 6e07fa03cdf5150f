#pragma once
// Where a tip card appears: a few places for each screen shape, tried in order
// each time the card is shown; it takes the first that hides neither the player's
// fish nor a danger near it, nor any shown part of the level's UI named in
// `keepClearOf`, nor the puzzle's holes and tiles; else the first that hides only
// fish (the see-through lets them show); else the first. The card then stays put
// while it is up (turning the screen chooses again): play passing under it is the
// see-through's business.
#include "Runtime/Core/Component.h"
#include "Runtime/UI/OrientationLayout.h"

#include <cstddef>
#include <string>
#include <vector>

namespace game {

class TipCardSlots final : public rt::Component {
public:
    std::vector<rt::RectPlacement> landscape;
    std::vector<rt::RectPlacement> portrait;
    // Elements of the level's UI, by name, that the card may not cover while any
    // part of them is shown (the first places are clear of them anyway).
    std::vector<std::string> keepClearOf;
    bool keepClearOfPuzzle = true; // the puzzle's open holes and its tiles, as they are cut

    // The places for the screen as it is now.
    const std::vector<rt::RectPlacement>& slots() const;
    std::size_t slot() const { return chosen; }
    void Choose();
    // Puts the card at that place of the screen's shape.
    void Take(std::size_t index);

protected:
    void WhenEnabled() override { Choose(); }
    void LateFrame() override;

private:
    bool IsClear(bool ofFish) const;

    std::size_t chosen = 0;
    int choseUpright = -1; // the screen's shape at the last choice: 1 upright, 0 sideways
    std::size_t holesAtChoice = 0;
};

} // namespace game
