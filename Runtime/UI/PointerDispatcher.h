#pragma once
// Turns each pointer of rt::Input into UI events: hover enter and exit, down, up,
// click (down and up on the same element) and drag (to the element the press
// began on). Every pointer is tracked on its own, so two fingers work two
// controls at once. A press on any raycast target is taken by the UI: the
// pointer is marked consumedByUI and, for the primary pointer, Input reports the
// pointer over the UI.
//
// Handlers may change the UI in any way while events are delivered (delete, add or
// hide elements, even at once): the dispatcher keeps only handles across a call,
// and lays the canvases out again before the next pointer looks at them.
#include "Runtime/Core/Handle.h"
#include "Runtime/Core/Math.h"
#include "Runtime/UI/PointerHandler.h"

#include <map>

namespace rt {

class Scene;
class SceneObject;
class UILayout;
struct Pointer;

class PointerDispatcher final {
public:
    // `layout` must be current for `scene`; it is rebuilt from `scene` before the
    // next pointer whenever a handler may have changed it. After a dispatch in which
    // a handler ran it is marked stale, so the UI system lays out again before drawing.
    void Dispatch(UILayout& layout, const Scene& scene);
    // Forgets every pointer without sending events (scene unloads). Asked for from
    // inside a handler, it happens once the dispatch is over.
    void Reset();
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
    enum class Event { Enter, Exit, Down, Up, Click, Drag };

    void Deliver(const Ref<SceneObject>& target, const PointerEvent& e, Event event);
    void Track(const Pointer& p, State& s, UILayout& layout, const Scene& scene, bool primary);

    std::map<int, State> states_;
    bool dispatching_ = false;
    bool resetAsked_ = false;
    bool layoutStale_ = false; // a handler ran since the layout was built
    bool handlerRan_ = false;  // in this dispatch
};

} // namespace rt
