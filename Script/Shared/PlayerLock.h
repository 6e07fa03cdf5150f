#pragma once
// Whether the big fish holds the player (swallowing it): the player ignores its
// contacts meanwhile.
#include "Runtime/Core/Component.h"

namespace game {

class PlayerLock : public rt::Component {
public:
    bool isPlayerLocked = false;
};

} // namespace game
