#pragma once
// A shot in flight (the player's bullets): what the shooter aims, what a fish
// that is hit recognises and what the stutter freezes.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Math.h"

namespace game {

class Projectile : public rt::Component {
public:
    virtual void SetDirection(rt::Vec2 dir) = 0;
};

} // namespace game
