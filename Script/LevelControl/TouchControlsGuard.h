#pragma once
// Keeps the on-screen stick and buttons out of play while a panel covers them
// (pause, game over, level complete, settings): a thumb resting on the stick when
// the panel comes up lets go of it, and no press reaches them until it goes.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Handle.h"

#include <vector>

namespace game {

class TouchControlsGuard final : public rt::Component {
public:
    // Scene-configured.
    std::vector<rt::Ref<rt::SceneObject>> panels;
    std::vector<rt::Ref<rt::Component>> controls;

    bool blocking() const { return blocking_; }

protected:
    void EveryFrame() override { Apply(); }
    void LateFrame() override { Apply(); }

private:
    void Apply();

    bool blocking_ = false;
};

} // namespace game
