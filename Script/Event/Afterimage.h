#pragma once
// A translucent copy of the player left behind by a stutter: it eats the fish the
// player could eat and scores for the player, then fades out of existence.
#include "Runtime/Core/Component.h"

namespace game {

class StutterManager;
class Referee;

class Afterimage final : public rt::Component {
public:
    float lifetime = 3;

    void Initialize(StutterManager* manager, Referee* gm, float duration);
    float creation() const { return creationTime; }

protected:
    void EveryFrame() override;
    void TriggerBegin(rt::Collider& other) override;
    void ContactBegin(const rt::Collision& contact) override;
    void WhenDestroyed() override;

private:
    void TryEat(rt::SceneObject& other);

    rt::Ref<StutterManager> stutterManager;
    rt::Ref<Referee> gameManager;
    float creationTime = 0;
    bool told = false;
};

} // namespace game
