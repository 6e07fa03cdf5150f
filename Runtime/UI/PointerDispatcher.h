#pragma once
// Turns each pointer of rt::Input into UI events: hover enter and exit, down, up,
// click (down and up on the same element) and drag (to the element the press
// began on). Every pointer is tracked on its own, so two fingers work two
// controls at once. A press on any raycast target is taken by the UI: the
// pointer is marked consumedByUI and, for the primary pointer, Input reports the
// pointer over the UI.
#include "Runtime/Core/Handle.h"
#include "Runtime/Core/Math.h"
#include "Runtime/UI/PointerHandler.h"

#include <functional>
#include <map>

namespace rt {

class SceneObject;
class UILayout;
struct Pointer;

class PointerDispatcher final {
public:
    void Dispatch(const UILayout& layout);
    // Forgets every pointer without sending events (scene unloads).
    void Reset() { states_.clear(); }
    // No pointer now and none tracked: a dispatch would do nothing.
    bool Idle() const;

    // The element a pointer's press is held by, if any.
    SceneObject* PressTarget(int pointerId) const;
    SceneObject* HoverTarget(int pointerId) const;

private:
    struct State {
        Ref<SceneObject> hover;
        Ref<SceneObject> press;
        bool pressTaken = false; // the press began over the UI
        Vec2 last;
        Vec2 pressPosition;
        bool seen = false;  // present in this frame's input
        bool known = false; // tracked in an earlier frame: `last` is valid
    };
    using Call = std::function<void(PointerHandler&, const PointerEvent&)>;
    static void Deliver(SceneObject* target, const PointerEvent& e, const Call& call);
    void Track(const Pointer& p, State& s, const UILayout& layout, bool primary);

    std::map<int, State> states_;
};

} // namespace rt
