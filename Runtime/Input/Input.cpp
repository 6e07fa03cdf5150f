/*
 * Keeps the keys and pointers that game code polls during a frame, fed by press, move and release
 * events. Each event passes InputTap first and then changes held state, with an edge flag set only
 * when that state really flips. Queries about "the pointer" go through Primary, which picks the
 * mouse or a finger. EndFrame clears the edges and drops lifted fingers, so it belongs after the
 * frame's readers. The held functions save and restore what outlasts a frame.
 */
#include "Runtime/Input/Input.h"

#include "Runtime/Input/InputModule.h"
#include "Runtime/Input/InputTap.h"
#include "Runtime/Input/Internal/HeldState.h"

#include <algorithm>
#include <array>

namespace rt {

namespace {

constexpr int kKeyCount = static_cast<int>(Key::Count);
constexpr int kButtons = 3;

// The mouse's first button is kept twice, in the mouse arrays and in its Pointer, so that code
// walking the pointer list sees it like a finger. PressPointer and ReleasePointer keep the two in
// step.
struct InputState {
    std::array<bool, kKeyCount> held{}, down{}, up{};
    std::vector<Pointer> pointers;
    // Mouse buttons beyond the first live here; fingers only have button 0.
    std::array<bool, kButtons> mouseHeld{}, mouseDown{}, mouseUp{};
    bool overUI = false;
};

InputState& S() {
    static InputState s;
    return s;
}

// The key indexes the arrays directly, so it must be below Key::Count.
std::size_t K(Key k) { return static_cast<std::size_t>(k); }

// The mouse wins wherever it stands in the list; otherwise the finger that has been listed longest
// is used.
const Pointer* Primary() {
    const auto& p = S().pointers;
    for (const auto& ptr : p)
        if (ptr.id == Input::kMouse)
            return &ptr;
    return p.empty() ? nullptr : &p.front();
}

// A new pointer starts at the zero position, unpressed. The reference holds until the list next
// grows or shrinks.
Pointer& Ensure(int id) {
    auto& list = S().pointers;
    for (auto& p : list)
        if (p.id == id)
            return p;
    list.push_back(Pointer{id, {}, false, false, false, false});
    return list.back();
}

} // namespace

bool Input::GetKey(Key key) { return S().held[K(key)]; }
bool Input::GetKeyDown(Key key) { return S().down[K(key)]; }
bool Input::GetKeyUp(Key key) { return S().up[K(key)]; }
bool Input::AnyKeyDown() {
    return std::any_of(S().down.begin(), S().down.end(), [](bool b) { return b; });
}

Vec2 Input::pointerPosition() {
    const Pointer* p = Primary();
    return p ? p->position : Vec2{};
}

namespace {

enum class Edge { Held, Down, Up };

bool PrimaryButton(int button, Edge edge) {
    if (button < 0 || button >= kButtons)
        return false;
    const Pointer* p = Primary();
    if (!p)
        return false;
    if (p->id == Input::kMouse) {
        const auto& flags = edge == Edge::Held   ? S().mouseHeld
                            : edge == Edge::Down ? S().mouseDown
                                                 : S().mouseUp;
        return flags[button];
    }
    // A finger only has the first button.
    bool state = edge == Edge::Held ? p->pressed : edge == Edge::Down ? p->downThisFrame : p->upThisFrame;
    return button == 0 && state;
}

} // namespace

bool Input::GetPointerButton(int button) { return PrimaryButton(button, Edge::Held); }
bool Input::GetPointerButtonDown(int button) { return PrimaryButton(button, Edge::Down); }
bool Input::GetPointerButtonUp(int button) { return PrimaryButton(button, Edge::Up); }

bool Input::pointerOverUI() { return S().overUI; }
const std::vector<Pointer>& Input::pointers() { return S().pointers; }

// Points into the live list: a new pointer, or a finger removed at the end of the frame, can
// invalidate it.
Pointer* Input::FindPointer(int id) {
    for (auto& p : S().pointers)
        if (p.id == id)
            return &p;
    return nullptr;
}

void Input::PressKey(Key key) {
    if (!InputTap::Let({.kind = InputEvent::Kind::KeyDown, .id = 0, .code = static_cast<int>(key), .at = {}}))
        return;
    InputModule::Ensure();
    // Key repeat sends further presses while the key is held; these add no edge.
    if (!S().held[K(key)])
        S().down[K(key)] = true;
    S().held[K(key)] = true;
}

void Input::ReleaseKey(Key key) {
    if (!InputTap::Let({.kind = InputEvent::Kind::KeyUp, .id = 0, .code = static_cast<int>(key), .at = {}}))
        return;
    InputModule::Ensure();
    // A key that was not held gives no up edge. Pressed and released before the same frame, a key
    // reads down and up but not held.
    if (S().held[K(key)])
        S().up[K(key)] = true;
    S().held[K(key)] = false;
}

void Input::MovePointer(int id, Vec2 position) {
    if (!InputTap::Let({.kind = InputEvent::Kind::PointerMove, .id = id, .code = 0, .at = position}))
        return;
    InputModule::Ensure();
    // Moving an unknown id lists it, so a pointer can have a position before its first press.
    Ensure(id).position = position;
}

void Input::PressPointer(int id, Vec2 position, int button) {
    if (!InputTap::Let({.kind = InputEvent::Kind::PointerDown, .id = id, .code = button, .at = position}))
        return;
    InputModule::Ensure();
    Pointer& p = Ensure(id);
    p.position = position;
    if (id == kMouse && button >= 0 && button < kButtons) {
        if (!S().mouseHeld[button])
            S().mouseDown[button] = true;
        S().mouseHeld[button] = true;
        // The right and middle buttons stop here: the Pointer's own flags follow the first button
        // alone.
        if (button != 0)
            return;
    }
    if (!p.pressed)
        p.downThisFrame = true;
    p.pressed = true;
    // A new press starts unclaimed, whatever the UI did with the one before.
    p.consumedByUI = false;
}

void Input::ReleasePointer(int id, int button) {
    if (!InputTap::Let({.kind = InputEvent::Kind::PointerUp, .id = id, .code = button, .at = {}}))
        return;
    InputModule::Ensure();
    Pointer* p = FindPointer(id);
    if (!p)
        return;
    if (id == kMouse && button >= 0 && button < kButtons) {
        if (S().mouseHeld[button])
            S().mouseUp[button] = true;
        S().mouseHeld[button] = false;
        if (button != 0)
            return;
    }
    // A finger that only moved (never pressed) has nothing to lift: it is simply gone.
    if (id != kMouse && !p->pressed && !p->upThisFrame) {
        std::erase_if(S().pointers, [id](const Pointer& q) { return q.id == id; });
        return;
    }
    if (p->pressed)
        p->upThisFrame = true;
    p->pressed = false;
}

void Input::SetPointerOverUI(bool over) {
    InputModule::Ensure();
    S().overUI = over;
}

void Input::EndFrame() {
    InputState& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    // Lifted fingers are gone after the frame that saw them lift.
    std::erase_if(s.pointers, [](const Pointer& p) { return p.id != kMouse && !p.pressed && p.upThisFrame; });
    // Runs after the erase above, which needs upThisFrame to recognise lifted fingers. A finger
    // lifted and pressed again within the frame is still pressed, so it stays; the mouse stays in
    // either case.
    for (auto& p : s.pointers) {
        p.downThisFrame = false;
        p.upThisFrame = false;
    }
    s.overUI = false;
}

void Input::Reset() { S() = InputState{}; }

// Stores held keys by number and appends them, so the record's lists should start empty. Edges and
// the over-UI flag last one frame and are left out.
void held::CaptureKeys(HeldInput& into) {
    const InputState& s = S();
    for (int k = 0; k < kKeyCount; ++k)
        if (s.held[static_cast<std::size_t>(k)])
            into.keys.push_back(k);
    into.mouseButtons = s.mouseHeld;
    for (const Pointer& p : s.pointers)
        into.pointers.push_back({p.id, p.position, p.pressed, p.consumedByUI});
}

void held::RestoreKeys(const HeldInput& from) {
    InputState s;
    // Numbers outside this build's key range are skipped, as they would index past the array.
    for (int k : from.keys)
        if (k >= 0 && k < kKeyCount)
            s.held[static_cast<std::size_t>(k)] = true;
    s.mouseHeld = from.mouseButtons;
    for (const HeldInput::Finger& f : from.pointers)
        s.pointers.push_back(Pointer{f.id, f.position, f.pressed, false, false, f.consumedByUI});
    // Replaces everything at once: restored keys and pointers are held without a down edge, and
    // anything absent from the record is released without an up edge.
    S() = std::move(s);
}

} // namespace rt
