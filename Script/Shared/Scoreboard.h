#pragma once
// The score keeper as the parts that award or show points see it; the kept one
// lives across scene loads.
#include "Runtime/Core/Component.h"
#include "Script/Shared/KeptInstance.h"

namespace rt {
class TextLabel;
}

namespace game {

class Scoreboard : public rt::Component {
public:
    int currentScore = 0;

    static Scoreboard* Instance() { return kept_.Existing(); }

    virtual void AddScore(int points) = 0;
    virtual void SetScoreText(rt::TextLabel* label) = 0;
    int GetScore() const { return currentScore; }

protected:
    static inline KeptInstance<Scoreboard> kept_;
};

} // namespace game
