#pragma once
// The first-run gate of a level: until the first-run tutorial has been seen, the
// level waits behind this panel; its start button records the key and resumes.
#include "Runtime/Core/Component.h"

namespace rt {
class Button;
}

namespace game {

class StartGatePanel final : public rt::Component {
public:
    static constexpr const char* kKey = "HasSeenTutorial";

    rt::Ref<rt::Button> startButton;

    static bool HasSeenTutorial();
    void StartGame();

protected:
    void OnStart() override;
};

} // namespace game
