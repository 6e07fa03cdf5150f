#pragma once
// The bully fish (恶霸): shooting on and a bully fish to shoot; at the end it escapes.
#include "Script/Shared/EventEffect.h"

namespace game {

class BullyFishEventEffect final : public EventEffect {
public:
    float Duration(const EventManager& events) const override;
    void Apply(EventManager& events) const override;
    void CleanUp(EventManager& events) const override;

private:
    static void SpawnBullyFish(EventManager& events);
    static void BullyFishEscape(EventManager& events);
    static void DestroyBullyFish(EventManager& events);
};

} // namespace game
