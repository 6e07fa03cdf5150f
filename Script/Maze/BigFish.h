#pragma once
// The big fish of the set piece: it swims left at a constant speed and swallows
// the player on contact, which loads the fish-belly level.
#include "Runtime/Core/Component.h"

#include <memory>

namespace rt {
class AudioClip;
class PhysicsBody;
} // namespace rt

namespace game {

class BigFish final : public rt::Component {
public:
    static constexpr const char* kBellyScene = "1-3-Fish Belly";

    float speed = 3;
    // Heard as the player is swallowed, through the audio keeper that outlives the scene.
    std::shared_ptr<rt::AudioClip> swallowSound;

protected:
    void OnStart() override;
    void TriggerBegin(rt::Collider& other) override;
    void ContactBegin(const rt::Collision& contact) override;

private:
    void Swallow();

    rt::Ref<rt::PhysicsBody> rb;
};

} // namespace game
