#pragma once
// What lies between the input's event side and the game, for recording a run and
// playing one back (the app's pause and focus notifications count as input here, as
// the platform sends them between frames): every event the game is fed can be heard (a recorder), the live
// events can be kept from the game and handed elsewhere (while a recorded run plays,
// its own events are fed instead), and what is held at a frame boundary (keys,
// buttons, pointers, pads) can be captured and put back.
#include "Runtime/Core/Math.h"
#include "Runtime/Input/Gamepad.h"
#include "Runtime/Input/Key.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace rt {

struct InputEvent {
    enum class Kind : std::uint8_t {
        KeyDown,
        KeyUp,
        PointerMove,
        PointerDown,
        PointerUp,
        PadConnect,
        PadDisconnect,
        PadButtonDown,
        PadButtonUp,
        PadAxis,
        AppPause,   // the app went to the background (code 1) or came back (0)
        AppFocus,   // the window gained (code 1) or lost (0) the focus
        ScreenSize, // the screen became id × code pixels at x pixels per point (a recorder notes it)
    };
    static constexpr int kKinds = 13;
    Kind kind = Kind::KeyDown;
    int id = 0;   // pointer or pad id
    int code = 0; // key, mouse button, pad button or axis, pad style
    Vec2 at;      // pointer position; x is an axis value

    bool operator==(const InputEvent&) const = default;
};

// Held at a frame boundary, when no edges are left: enough to start a run from.
struct HeldInput {
    struct Finger {
        int id = 0;
        Vec2 position;
        bool pressed = false;
        bool consumedByUI = false;
        bool operator==(const Finger&) const = default;
    };
    struct Pad {
        int id = 0;
        int style = 0;
        std::uint32_t buttons = 0; // a bit per GamepadButton
        std::array<float, static_cast<std::size_t>(GamepadAxis::Count)> axes{};
        bool operator==(const Pad&) const = default;
    };
    std::vector<int> keys;              // Key values held
    std::array<bool, 3> mouseButtons{}; // left, right, middle
    std::vector<Finger> pointers;       // the mouse (id -1) and fingers
    std::vector<Pad> pads;
    int lastPad = 0;

    bool operator==(const HeldInput&) const = default;
};

class InputTap final {
public:
    using Listener = std::function<void(const InputEvent&)>;

    // Hears every event the game is fed (live or fed here); empty: none.
    static void SetRecorder(Listener recorder);
    // While set, live events go to it instead of the game; Feed still reaches the game.
    static void Divert(Listener elsewhere);
    static bool diverted();
    // Feeds an event to the game, diverted or not.
    static void Feed(const InputEvent& event);

    // What is held now (call between frames), and the same put back: everything else
    // let go, no edges.
    static HeldInput Capture();
    static void Restore(const HeldInput& held);

    // The event side's gate: false when a live event is to be kept from the game.
    static bool Let(const InputEvent& event);
};

} // namespace rt
