#pragma once
// Owns the mirror event's objects: hidden at creation, a few revealed at random
// while the event runs, all hidden again at its end. With a view margin set, the
// reveal keeps to what the main camera shows: it draws from the objects in view,
// and where too few are (a narrow, upright screen) it brings the rest into view
// for the event and puts them back at its end.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Math.h"

#include <utility>
#include <vector>

namespace game {

class MirrorObjectManager final : public rt::Component {
public:
    std::vector<rt::Ref<rt::SceneObject>> mirrorObjects;
    int randomShowCount = 2;
    rt::Ref<rt::SceneObject> mainObject;
    // World units an object keeps inside the view's edges; below 0 the camera is
    // not asked and objects are revealed where they stand.
    float viewMargin = -1;

    void ShowRandomHidden(int count);
    void HideAll();
    void InitializeHidden();

protected:
    void WhenCreated() override;

private:
    // The view less the margin, if the reveal keeps to it.
    bool KeepsToView(rt::Rect& view) const;
    void BringIntoView(rt::SceneObject& o, const rt::Rect& view);

    // Objects moved for this event, with where they stood.
    std::vector<std::pair<rt::Ref<rt::SceneObject>, rt::Vec3>> moved;
};

} // namespace game
