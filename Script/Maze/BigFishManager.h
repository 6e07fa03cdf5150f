#pragma once
// Watches the big fish that swallows the player; while it holds the player, the
// player is locked and ignores fish.
#include "Runtime/Core/Component.h"

namespace game {

class BigFishManager final : public rt::Component {
public:
    bool isPlayerLocked = false;
};

} // namespace game
