/*
 * Turns controller events into state that game code can poll during a frame. The event methods
 * first ask InputTap, then update the pad with the given id and record edges in arrays shared by
 * all pads. Button queries combine the pads, while sticks, name and style come from one active
 * pad. EndFrame must run after the frame's readers, as it wipes the edges. The held functions copy
 * the lasting state out and put it back.
 */
#include "Runtime/Input/Gamepad.h"

#include "Runtime/Input/GamepadModule.h"
#include "Runtime/Input/InputTap.h"
#include "Runtime/Input/Internal/HeldState.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace rt {

namespace {

constexpr std::size_t kButtonCount = static_cast<std::size_t>(GamepadButton::Count);
constexpr std::size_t kAxisCount = static_cast<std::size_t>(GamepadAxis::Count);

struct Pad {
    int id = 0;
    std::string name;
    GamepadStyle style = GamepadStyle::Generic;
    std::array<bool, kButtonCount> held{};
    std::array<float, kAxisCount> axes{};
};

// The edges belong to the pads as a group: a button goes down when the first pad presses it and up
// when the last one lets go.
struct PadState {
    std::vector<Pad> pads;
    int lastUsed = 0; // the id of the pad used (or connected) last
    std::array<bool, kButtonCount> down{}, up{};
    bool stickMovedThisFrame = false;
};

PadState& S() {
    static PadState s;
    return s;
}

std::size_t B(GamepadButton b) { return static_cast<std::size_t>(b); }
std::size_t A(GamepadAxis a) { return static_cast<std::size_t>(a); }

// The result points into the vector, so adding or removing a pad invalidates it.
Pad* Find(int id) {
    for (Pad& p : S().pads)
        if (p.id == id)
            return &p;
    return nullptr;
}

// Falls back to the newest entry in the list when lastUsed names no connected pad, and gives null
// without pads.
const Pad* Active() {
    if (const Pad* p = Find(S().lastUsed))
        return p;
    return S().pads.empty() ? nullptr : &S().pads.back();
}

// The unsigned cast turns a negative value into a huge one, so one comparison covers both ends.
bool ValidButton(GamepadButton b) { return B(b) < kButtonCount; }

// A stick's length once the dead zone is taken off: 0 inside it.
Vec2 Stick(const Pad& p, GamepadAxis x, GamepadAxis y) {
    // The test uses the length of both axes together and does not rescale what passes: (0.2, 0.1)
    // is about 0.22 long and becomes zero, while (0.2, 0.2) is about 0.28 and comes back
    // unchanged.
    Vec2 v{p.axes[A(x)], p.axes[A(y)]};
    return v.Length() < Gamepad::kDeadZone ? Vec2{} : v;
}

} // namespace

bool Gamepad::connected() { return !S().pads.empty(); }
int Gamepad::count() { return static_cast<int>(S().pads.size()); }

std::string Gamepad::name() {
    const Pad* p = Active();
    return p ? p->name : std::string();
}

GamepadStyle Gamepad::style() {
    const Pad* p = Active();
    return p ? p->style : GamepadStyle::Generic;
}

bool Gamepad::GetButton(GamepadButton button) {
    if (!ValidButton(button))
        return false;
    return std::any_of(S().pads.begin(), S().pads.end(),
                       [button](const Pad& p) { return p.held[B(button)]; });
}

bool Gamepad::GetButtonDown(GamepadButton button) { return ValidButton(button) && S().down[B(button)]; }
bool Gamepad::GetButtonUp(GamepadButton button) { return ValidButton(button) && S().up[B(button)]; }

// Gives the stored value without the dead zone, so a resting stick may read slightly off zero here
// though leftStick reports zero.
float Gamepad::GetAxis(GamepadAxis axis) {
    const Pad* p = Active();
    return p && A(axis) < kAxisCount ? p->axes[A(axis)] : 0.0f;
}

Vec2 Gamepad::leftStick() {
    const Pad* p = Active();
    return p ? Stick(*p, GamepadAxis::LeftX, GamepadAxis::LeftY) : Vec2{};
}

bool Gamepad::AnyInputThisFrame() {
    return S().stickMovedThisFrame || std::any_of(S().down.begin(), S().down.end(), [](bool b) { return b; });
}

std::string Gamepad::ButtonLabel(GamepadButton button) { return ButtonLabel(button, style()); }

// Buttons are named by place, so the Nintendo labels swap A with B and X with Y: the bottom
// button, GamepadButton::A, reads "B" there. Generic pads share the Xbox labels.
std::string Gamepad::ButtonLabel(GamepadButton button, GamepadStyle style) {
    switch (button) {
    case GamepadButton::A:
        return style == GamepadStyle::PlayStation ? "×" : style == GamepadStyle::Nintendo ? "B" : "A";
    case GamepadButton::B:
        return style == GamepadStyle::PlayStation ? "○" : style == GamepadStyle::Nintendo ? "A" : "B";
    case GamepadButton::X:
        return style == GamepadStyle::PlayStation ? "□" : style == GamepadStyle::Nintendo ? "Y" : "X";
    case GamepadButton::Y:
        return style == GamepadStyle::PlayStation ? "△" : style == GamepadStyle::Nintendo ? "X" : "Y";
    case GamepadButton::Back:
        return style == GamepadStyle::PlayStation ? "Share" : style == GamepadStyle::Nintendo ? "−" : "Back";
    case GamepadButton::Guide:
        return "Home";
    case GamepadButton::Start:
        return style == GamepadStyle::PlayStation ? "Options"
               : style == GamepadStyle::Nintendo  ? "+"
                                                  : "Start";
    case GamepadButton::LeftStick:
        return "L3";
    case GamepadButton::RightStick:
        return "R3";
    case GamepadButton::LeftShoulder:
        return style == GamepadStyle::PlayStation ? "L1" : style == GamepadStyle::Nintendo ? "L" : "LB";
    case GamepadButton::RightShoulder:
        return style == GamepadStyle::PlayStation ? "R1" : style == GamepadStyle::Nintendo ? "R" : "RB";
    case GamepadButton::DPadUp:
    case GamepadButton::DPadDown:
    case GamepadButton::DPadLeft:
    case GamepadButton::DPadRight:
        return "十字键";
    case GamepadButton::Count:
        break;
    }
    return "";
}

void Gamepad::Connect(int id, const std::string& padName, GamepadStyle padStyle) {
    // A refused event returns here, before any pad state has changed.
    if (!InputTap::Let(
            {.kind = InputEvent::Kind::PadConnect, .id = id, .code = static_cast<int>(padStyle), .at = {}}))
        return;
    GamepadModule::Ensure();
    // An id already in the list keeps its held buttons and axes; a new name and style do not
    // release anything.
    Pad* p = Find(id);
    if (!p) {
        S().pads.emplace_back();
        p = &S().pads.back();
        p->id = id;
    }
    p->name = padName;
    p->style = padStyle;
    S().lastUsed = id;
}

void Gamepad::Disconnect(int id) {
    if (!InputTap::Let({.kind = InputEvent::Kind::PadDisconnect, .id = id, .code = 0, .at = {}}))
        return;
    GamepadModule::Ensure();
    Pad* p = Find(id);
    if (!p)
        return;
    // Whatever it held is let go, so nothing stays pressed after a pad is pulled.
    const Pad gone = *p;
    // The pad must leave the list before the loop, because GetButton then answers for the
    // remaining pads. If pads 1 and 2 both hold A, pulling pad 1 raises no up edge. The copy is
    // needed since erasing invalidates p.
    std::erase_if(S().pads, [id](const Pad& pad) { return pad.id == id; });
    for (std::size_t b = 0; b < kButtonCount; ++b)
        if (gone.held[b] && !GetButton(static_cast<GamepadButton>(b)))
            S().up[b] = true;
    if (S().lastUsed == id)
        S().lastUsed = S().pads.empty() ? 0 : S().pads.back().id;
}

void Gamepad::PressButton(int id, GamepadButton button) {
    if (!InputTap::Let(
            {.kind = InputEvent::Kind::PadButtonDown, .id = id, .code = static_cast<int>(button), .at = {}}))
        return;
    GamepadModule::Ensure();
    Pad* p = Find(id);
    if (!p || !ValidButton(button))
        return;
    // Asked before held is set, or the button would always look pressed already. A repeated press,
    // or the same button on a second pad, thus adds no down edge.
    if (!GetButton(button))
        S().down[B(button)] = true;
    p->held[B(button)] = true;
    S().lastUsed = id;
}

void Gamepad::ReleaseButton(int id, GamepadButton button) {
    if (!InputTap::Let(
            {.kind = InputEvent::Kind::PadButtonUp, .id = id, .code = static_cast<int>(button), .at = {}}))
        return;
    GamepadModule::Ensure();
    Pad* p = Find(id);
    if (!p || !ValidButton(button) || !p->held[B(button)])
        return;
    // Cleared before GetButton is asked, so the up edge depends on the other pads alone. The down
    // edge stays: a press and release within one frame show both.
    p->held[B(button)] = false;
    if (!GetButton(button))
        S().up[B(button)] = true;
}

void Gamepad::SetAxis(int id, GamepadAxis axis, float value) {
    if (!InputTap::Let(
            {.kind = InputEvent::Kind::PadAxis, .id = id, .code = static_cast<int>(axis), .at = {value, 0}}))
        return;
    GamepadModule::Ensure();
    Pad* p = Find(id);
    // NaN compares false with both bounds, so the clamp below would let it through. Infinities are
    // dropped here as well, not clamped.
    if (!p || A(axis) >= kAxisCount || !std::isfinite(value))
        return;
    // Triggers have no negative half: -0.3 becomes 0 on a trigger but stays -0.3 on a stick.
    const bool trigger = axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
    const float v = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
    // Must be read before the new value is stored. Moving LeftX from 0 to 0.5 then counts as a new
    // push, while 0.5 to 0.8 does not. Both sticks count together, so pushing the second while the
    // first is out is no new push either.
    const bool wasPushed = Stick(*p, GamepadAxis::LeftX, GamepadAxis::LeftY).Length() > 0 ||
                           Stick(*p, GamepadAxis::RightX, GamepadAxis::RightY).Length() > 0;
    p->axes[A(axis)] = v;
    const bool pushed = Stick(*p, GamepadAxis::LeftX, GamepadAxis::LeftY).Length() > 0 ||
                        Stick(*p, GamepadAxis::RightX, GamepadAxis::RightY).Length() > 0;
    // Small drift inside the dead zone does not take lastUsed away from the pad in play.
    if (pushed) {
        S().lastUsed = id;
        if (!wasPushed)
            S().stickMovedThisFrame = true;
    }
}

// Held buttons, axes and lastUsed carry over to the next frame; a held button just stops reading
// as newly pressed.
void Gamepad::EndFrame() {
    S().down.fill(false);
    S().up.fill(false);
    S().stickMovedThisFrame = false;
}

void Gamepad::Reset() { S() = PadState{}; }

// Packs held buttons into bits by enum value: A (0) and Start (6) give 1 + 64 = 65. Pads are
// appended, so the caller should pass a record whose pad list is empty. Edges are not recorded.
void held::CapturePads(HeldInput& into) {
    for (const Pad& p : S().pads) {
        HeldInput::Pad pad{.id = p.id, .style = static_cast<int>(p.style), .buttons = 0, .axes = p.axes};
        for (std::size_t b = 0; b < kButtonCount; ++b)
            if (p.held[b])
                pad.buttons |= 1u << b;
        into.pads.push_back(pad);
    }
    into.lastPad = S().lastUsed;
}

// A pad's name only labels its buttons on screen: a played-back pad has none.
void held::RestorePads(const HeldInput& from) {
    // Built aside and then swapped in whole, so no earlier pad or edge survives. Restored buttons
    // read as held without a down edge, and releasing one later still gives its up edge.
    PadState s;
    for (const HeldInput::Pad& pad : from.pads) {
        Pad p{.id = pad.id,
              .name = {},
              .style = static_cast<GamepadStyle>(pad.style),
              .held = {},
              .axes = pad.axes};
        // The shift binds tighter than the mask: 65 >> 6 & 1 is 1, so Start is held again.
        for (std::size_t b = 0; b < kButtonCount; ++b)
            p.held[b] = (pad.buttons >> b & 1u) != 0;
        s.pads.push_back(p);
    }
    s.lastUsed = from.lastPad;
    S() = std::move(s);
}

} // namespace rt
