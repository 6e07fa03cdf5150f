#pragma once
// The game manager as the parts below it see it: a contact between the player and
// a fish is its to judge, and the sounds and the end of a run are its own.
#include "Runtime/Core/Component.h"

namespace game {

class PlayerController;
class Fish;

class Referee : public rt::Component {
public:
    // What a contact between the player and this fish would do now, by the live rule.
    enum class ContactOutcome { PlayerEats, PlayerLoses, EatRefused };
    virtual ContactOutcome JudgeContact(const PlayerController& p, const Fish& fish) const = 0;
    virtual void HandleFishCollision(PlayerController& p, Fish& fish) = 0;
    virtual void PlayHitSound() = 0;
    virtual void PlayLevelUpSound() = 0;
    virtual void GameOver() = 0;
    virtual bool IsGameOver() const = 0;
};

} // namespace game
