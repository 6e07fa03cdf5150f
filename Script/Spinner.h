#pragma once
// Turns its object steadily (a portal's swirl): a look, not a rule of the game.
#include "Runtime/Core/Component.h"

namespace game {

class Spinner final : public rt::Component {
public:
    float degreesPerSecond = 90; // positive turns counter-clockwise

protected:
    void EveryFrame() override;
};

} // namespace game
