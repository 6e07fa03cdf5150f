#pragma once
// A menu button that loads a named scene: it unpauses the game, then fades the
// screen out through the scene's transition when there is one.
#include "Runtime/Core/Component.h"

#include <string>

namespace game {

class SimpleSceneButton final : public rt::Component {
public:
    std::string targetScene;

    // The press handler (bound to the button on this object); public for code presses.
    void LoadTargetScene();

protected:
    void OnStart() override;

private:
    void ResetGameStateBeforeSceneLoad();
};

} // namespace game
