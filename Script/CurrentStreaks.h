#pragma once
// Makes an ocean current visible: pale streaks drift through its area along its
// direction at its speed, and stand still while the current is switched off.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Math.h"

#include <memory>
#include <vector>

namespace rt {
class Sprite;
class SpriteRenderer;
} // namespace rt

namespace game {

class OceanCurrent;

class CurrentStreaks final : public rt::Component {
public:
    rt::Vec2 halfSize{8, 3}; // the area, around the object's position
    int count = 24;
    std::shared_ptr<rt::Sprite> streak;
    float alpha = 0.55f;
    float speedFactor = 1.4f; // streaks drift a little faster than the push, so they read
    unsigned seed = 1;        // where the streaks start

protected:
    void OnStart() override;
    void EveryFrame() override;

private:
    struct Streak {
        rt::Ref<rt::SpriteRenderer> renderer;
        rt::Vec2 local; // offset from the centre
        float speedScale;
    };
    void Place(Streak& s) const;

    rt::Ref<OceanCurrent> current;
    std::vector<Streak> streaks;
};

} // namespace game
