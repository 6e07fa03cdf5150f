#include "Runtime/UI/PointerDispatcher.h"

#include "Runtime/Core/SceneObject.h"
#include "Runtime/Input/Input.h"
#include "Runtime/UI/UILayout.h"

#include <vector>

namespace rt {

void PointerDispatcher::Deliver(const Ref<SceneObject>& target, const PointerEvent& e, Event event) {
    SceneObject* object = target.get();
    if (!object || object->IsDestroying())
        return;
    // Handlers may add or remove components: take handles first, resolve each one late.
    std::vector<Ref<Component>> handlers;
    for (const auto& c : object->components())
        if (dynamic_cast<PointerHandler*>(c.get()))
            handlers.emplace_back(c.get());
    for (const auto& h : handlers) {
        Component* c = h.get();
        if (!c || c->IsDestroying() || !c->IsActiveAndEnabled())
            continue;
        // From here on the layout may show elements deleted, hidden or moved.
        layoutStale_ = true;
        handlerRan_ = true;
        auto& handler = *dynamic_cast<PointerHandler*>(c);
        switch (event) {
        case Event::Enter:
            handler.OnPointerEnter(e);
            break;
        case Event::Exit:
            handler.OnPointerExit(e);
            break;
        case Event::Down:
            handler.OnPointerDown(e);
            break;
        case Event::Up:
            handler.OnPointerUp(e);
            break;
        case Event::Click:
            handler.OnPointerClick(e);
            break;
        case Event::Drag:
            handler.OnPointerDrag(e);
            break;
        }
    }
}

void PointerDispatcher::Reset() {
    if (dispatching_) {
        resetAsked_ = true;
        return;
    }
    states_.clear();
}

SceneObject* PointerDispatcher::PressTarget(int pointerId) const {
    auto it = states_.find(pointerId);
    return it == states_.end() ? nullptr : it->second.press.get();
}

SceneObject* PointerDispatcher::HoverTarget(int pointerId) const {
    auto it = states_.find(pointerId);
    return it == states_.end() ? nullptr : it->second.hover.get();
}

bool PointerDispatcher::Idle() const { return states_.empty() && Input::pointers().empty(); }

void PointerDispatcher::Dispatch(UILayout& layout, const Scene& scene) {
    if (dispatching_)
        return; // a handler that runs a frame of its own: the outer dispatch goes on
    dispatching_ = true;
    layoutStale_ = false;
    handlerRan_ = false;
    for (auto& [id, s] : states_)
        s.seen = false;
    // Copy: a handler may feed input (tests, tools) while we walk the list.
    const std::vector<Pointer> pointers = Input::pointers();
    const Pointer* primary = nullptr;
    for (const auto& p : pointers)
        if (p.id == Input::kMouse)
            primary = &p;
    if (!primary && !pointers.empty())
        primary = &pointers.front();
    for (const auto& p : pointers) {
        State& s = states_[p.id];
        s.seen = true;
        Track(p, s, layout, scene, &p == primary);
    }
    // A pointer that vanished without lifting (input reset): leave what it touched.
    for (auto it = states_.begin(); it != states_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        PointerEvent e{it->first, it->second.last, {}, it->second.pressPosition};
        Deliver(it->second.press, e, Event::Up);
        Deliver(it->second.hover, e, Event::Exit);
        it = states_.erase(it);
    }
    dispatching_ = false;
    if (resetAsked_) {
        resetAsked_ = false;
        states_.clear();
    }
    // A handler ran: whatever it changed, the frame lays the UI out again before drawing.
    if (handlerRan_)
        layout.MarkStale();
    layoutStale_ = false;
}

void PointerDispatcher::Track(const Pointer& p, State& s, UILayout& layout, const Scene& scene,
                              bool primary) {
    if (layoutStale_) {
        layout.Build(scene);
        layoutStale_ = false;
    }
    // Only handles and flags are kept from the hit: the first handler call may delete it.
    const UIHit hit = layout.Raycast(p.position);
    const bool overElement = hit.element != nullptr;
    const Ref<SceneObject> over(hit.handler);
    PointerEvent e{p.id, p.position, s.known ? p.position - s.last : Vec2{}, s.pressPosition};
    const bool finger = p.id != Input::kMouse;
    // A finger that is only now landing hovers from its first frame; one that has
    // lifted leaves whatever it hovered once its release is delivered.
    if (s.hover.get() != over.get()) {
        const Ref<SceneObject> left = s.hover;
        s.hover = over;
        Deliver(left, e, Event::Exit);
        Deliver(over, e, Event::Enter);
    }
    if (p.downThisFrame) {
        s.press = over;
        s.pressTaken = overElement;
        s.pressPosition = p.position;
        e.pressPosition = p.position;
        e.delta = {};
        if (s.pressTaken)
            if (Pointer* live = Input::FindPointer(p.id))
                live->consumedByUI = true;
        Deliver(over, e, Event::Down);
    } else if (p.pressed && p.position != s.last) {
        Deliver(s.press, e, Event::Drag);
    }
    if (primary && (overElement || ((p.pressed || p.upThisFrame) && s.pressTaken)))
        Input::SetPointerOverUI(true);
    if (p.upThisFrame) {
        const Ref<SceneObject> pressed = s.press;
        s.press.Reset();
        s.pressTaken = false;
        Deliver(pressed, e, Event::Up);
        // Resolved again: the up handler may have deleted either of them.
        if (pressed && pressed.get() == over.get())
            Deliver(pressed, e, Event::Click);
        if (finger && !p.pressed) {
            const Ref<SceneObject> left = s.hover;
            s.hover.Reset();
            Deliver(left, e, Event::Exit);
        }
    }
    s.last = p.position;
    s.known = true;
}

} // namespace rt
