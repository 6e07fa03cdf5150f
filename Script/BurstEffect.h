#pragma once
// A short visual burst (a teleport ring, a hit spark): it grows and fades over its
// lifetime. Whoever spawns it also asks the scene to destroy it after a delay.
#include "Runtime/Core/Component.h"

namespace game {

class BurstEffect final : public rt::Component {
public:
    float lifetime = 0.6f;
    float startScale = 0.4f, endScale = 1.4f;
    float spinDegreesPerSecond = 0;

protected:
    void OnStart() override;
    void EveryFrame() override;

private:
    float age = 0;
};

} // namespace game
