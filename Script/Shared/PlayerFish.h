#pragma once
// The player's fish as the other fish and the floating texts see it: its level
// (below 1 counts as 1), its size, its place, and that it can be hurt.
#include "Runtime/Core/Component.h"

namespace game {

// What took a life: the game-over panel names the last one.
enum class LifeLossCause { Fish, Torpedo, BullyFish };

class PlayerFish : public rt::Component {
public:
    int level = 1;
    float size = 1;

    int GetLevel() const { return level < 1 ? 1 : level; }
    float GetSize() const { return size; }
    virtual void LoseLife(LifeLossCause cause = LifeLossCause::Fish) = 0;
};

} // namespace game
