#pragma once
// Keeps the running event's display out of sight while an end-of-round panel is up
// (level complete, game over): the panel's dim layer alone would leave the event's
// title and bars glowing at the top, as if they belonged to the panel. The canvas
// group on the display's object fades it out; the event itself runs on.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Handle.h"

#include <vector>

namespace game {

class HideUnderPanels final : public rt::Component {
public:
    std::vector<rt::Ref<rt::SceneObject>> panels;

    bool hidden() const { return hiding; }

protected:
    void OnStart() override { Apply(); }
    void LateFrame() override { Apply(); }

private:
    void Apply();

    bool hiding = false;
};

} // namespace game
