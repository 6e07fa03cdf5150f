#pragma once
// One torpedo of a launcher's ring: it flies out from its launcher, slowing on its
// speed curve, costs the player a life on contact and removes itself after its
// lifetime.
#include "Runtime/Animation/EaseCurve.h"
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Math.h"
#include "Runtime/Core/ResourceStore.h"

#include <memory>

namespace rt {
class AudioClip;
}

namespace game {

class Torpedo final : public rt::Component {
public:
    float initialSpeed = 8;
    float lifetime = 3;
    bool moveDownward = true;
    std::shared_ptr<rt::EaseCurve> speedCurve = rt::EaseCurve::EaseInOut(0, 1, 1, 0);
    float curveMultiplier = 1;
    // A burst left where it strikes the player (removed by the scene).
    rt::TemplateRef hitEffect;
    // Heard on a strike, through the audio keeper (the torpedo itself is gone at once).
    std::shared_ptr<rt::AudioClip> hitSound;

    rt::Vec3 direction() const { return initialDirection; }
    float speed() const { return currentSpeed; }

protected:
    void OnStart() override;
    void EveryFrame() override;
    void TriggerBegin(rt::Collider& other) override;

private:
    rt::Vec3 initialDirection;
    float currentSpeed = 0;
    float timer = 0;
};

} // namespace game
