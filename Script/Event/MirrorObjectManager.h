#pragma once
// Owns the mirror event's objects: hidden at creation, a few revealed at random
// while the event runs, all hidden again at its end.
#include "Runtime/Core/Component.h"

#include <vector>

namespace game {

class MirrorObjectManager final : public rt::Component {
public:
    std::vector<rt::Ref<rt::SceneObject>> mirrorObjects;
    int randomShowCount = 2;
    rt::Ref<rt::SceneObject> mainObject;

    void ShowRandomHidden(int count);
    void HideAll();
    void InitializeHidden();

protected:
    void WhenCreated() override;
};

} // namespace game
