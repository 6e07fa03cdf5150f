#pragma once
// The heads-up display as the player, the buttons and the tutorials see it; the
// kept one lives across scene loads.
#include "Runtime/Core/Component.h"
#include "Script/Shared/KeptInstance.h"

namespace game {

class Hud : public rt::Component {
public:
    static Hud* Instance() { return kept_.Existing(); }

    virtual void UpdateLevelDisplay() = 0;
    virtual void UpdateProgressDisplay() = 0;
    virtual void UpdateLivesDisplay() = 0;
    virtual float GetCurrentSatiety() const = 0;
    // Seconds of play in this scene, as the clock shows them.
    virtual float gameClock() const = 0;

protected:
    static inline KeptInstance<Hud> kept_;
};

} // namespace game
