#pragma once
// The scene's fade-out before a load, for the buttons that leave a scene.
#include "Runtime/Core/Component.h"

#include <functional>

namespace game {

class SceneFader : public rt::Component {
public:
    virtual void StartFadeOut(std::function<void()> onComplete) = 0;
};

} // namespace game
