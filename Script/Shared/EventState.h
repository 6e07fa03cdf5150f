#pragma once
// The running event as the components it changes see it: which type is active,
// the acceleration it gives new fish, its picture, and the puzzle's gap count.
#include "Runtime/Core/Component.h"
#include "Script/Shared/GameEventType.h"

namespace rt {
class Image;
}

namespace game {

class EventState : public rt::Component {
public:
    GameEventType activeType = GameEventType::None;
    float fishSpeedBoostMultiplier = 2;
    rt::Ref<rt::Image> eventImage;

    bool IsEventActive() const { return activeType != GameEventType::None; }
    GameEventType ActiveEventType() const { return activeType; }
    bool IsEventTypeActive(GameEventType type) const { return type == activeType; }
    // A gap of the running puzzle was filled and is gone.
    virtual void OnGapDestroyed() = 0;
};

} // namespace game
