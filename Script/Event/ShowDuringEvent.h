#pragma once
// Keeps an object (a helper view such as the magnifier) active only while one kind
// of event runs, from its Ready phase to its clean-up.
#include "Runtime/Core/Component.h"
#include "Script/Shared/GameEventType.h"

namespace game {

class EventManager;

class ShowDuringEvent final : public rt::Component {
public:
    GameEventType eventType = GameEventType::Puzzle;
    rt::Ref<rt::SceneObject> target;

protected:
    void OnStart() override;
    void EveryFrame() override;

private:
    rt::Ref<EventManager> events;
};

} // namespace game
