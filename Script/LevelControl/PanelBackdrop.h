#pragma once
// Keeps a panel's backdrop (its dim layer, box and texts) up from the moment the
// panel first shows until the scene goes. The panel itself may be hidden before the
// screen fades out (the next-level action resets the HUD, then fades): the backdrop
// stays over the HUD, so the reset is never seen.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Handle.h"

namespace game {

class PanelBackdrop final : public rt::Component {
public:
    rt::Ref<rt::SceneObject> backdrop;

protected:
    void WhenEnabled() override;
};

} // namespace game
