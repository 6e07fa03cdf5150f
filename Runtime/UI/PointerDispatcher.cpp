#include "Runtime/UI/PointerDispatcher.h"

#include "Runtime/Core/SceneObject.h"
#include "Runtime/Input/Input.h"
#include "Runtime/UI/UILayout.h"

#include <vector>

namespace rt {

void PointerDispatcher::Deliver(SceneObject* target, const PointerEvent& e, const Call& call) {
    if (!target)
        return;
    // Handlers may add or remove components: take handles first, resolve each one late.
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target->components())
        if (dynamic_cast<PointerHandler*>(c.get()))
            handlers.emplace_back(c.get());
    for (const auto& h : handlers) {
        Component* c = h.get();
        if (c && !c->IsDestroying() && c->IsActiveAndEnabled())
            call(*dynamic_cast<PointerHandler*>(c), e);
    }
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

void PointerDispatcher::Dispatch(const UILayout& layout) {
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
        Track(p, s, layout, &p == primary);
    }
    // A pointer that vanished without lifting (input reset): leave what it touched.
    for (auto it = states_.begin(); it != states_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        PointerEvent e{it->first, it->second.last, {}, it->second.pressPosition};
        Deliver(it->second.press.get(), e,
                [](PointerHandler& h, const PointerEvent& ev) { h.OnPointerUp(ev); });
        Deliver(it->second.hover.get(), e,
                [](PointerHandler& h, const PointerEvent& ev) { h.OnPointerExit(ev); });
        it = states_.erase(it);
    }
}

void PointerDispatcher::Track(const Pointer& p, State& s, const UILayout& layout, bool primary) {
    const UIHit hit = layout.Raycast(p.position);
    PointerEvent e{p.id, p.position, s.known ? p.position - s.last : Vec2{}, s.pressPosition};
    const bool finger = p.id != Input::kMouse;
    // A finger that is only now landing hovers from its first frame; one that has
    // lifted leaves whatever it hovered once its release is delivered.
    SceneObject* over = hit.handler;
    if (s.hover.get() != over) {
        Deliver(s.hover.get(), e, [](PointerHandler& h, const PointerEvent& ev) { h.OnPointerExit(ev); });
        s.hover = over;
        Deliver(over, e, [](PointerHandler& h, const PointerEvent& ev) { h.OnPointerEnter(ev); });
    }
    if (p.downThisFrame) {
        s.press = over;
        s.pressTaken = hit.element != nullptr;
        s.pressPosition = p.position;
        e.pressPosition = p.position;
        e.delta = {};
        if (s.pressTaken)
            if (Pointer* live = Input::FindPointer(p.id))
                live->consumedByUI = true;
        Deliver(over, e, [](PointerHandler& h, const PointerEvent& ev) { h.OnPointerDown(ev); });
    } else if (p.pressed && p.position != s.last) {
        Deliver(s.press.get(), e, [](PointerHandler& h, const PointerEvent& ev) { h.OnPointerDrag(ev); });
    }
    if (primary && (hit.element || ((p.pressed || p.upThisFrame) && s.pressTaken)))
        Input::SetPointerOverUI(true);
    if (p.upThisFrame) {
        SceneObject* pressed = s.press.get();
        Deliver(pressed, e, [](PointerHandler& h, const PointerEvent& ev) { h.OnPointerUp(ev); });
        if (pressed && pressed == over)
            Deliver(pressed, e, [](PointerHandler& h, const PointerEvent& ev) { h.OnPointerClick(ev); });
        s.press.Reset();
        s.pressTaken = false;
        if (finger && !p.pressed) {
            Deliver(s.hover.get(), e, [](PointerHandler& h, const PointerEvent& ev) { h.OnPointerExit(ev); });
            s.hover.Reset();
        }
    }
    s.last = p.position;
    s.known = true;
}

} // namespace rt
