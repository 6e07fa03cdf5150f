#pragma once
// Keys and pointers of the current frame. The platform (or a test) feeds events
// before a frame; "down"/"up" edges last for exactly that frame.
//
// Screen points are in pixels with the origin at the bottom-left corner and y up.
// The mouse is pointer id -1; each finger is a pointer of its own id. The primary
// pointer is the mouse, or the first finger down when there is no mouse.
#include "Runtime/Core/Math.h"
#include "Runtime/Input/Key.h"

#include <vector>

namespace rt {

struct Pointer {
    int id = -1;
    Vec2 position;
    bool pressed = false;
    bool downThisFrame = false;
    bool upThisFrame = false;
    bool consumedByUI = false; // the UI took this pointer's press
};

class Input final {
public:
    static constexpr int kMouse = -1;

    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool AnyKeyDown();

    // Primary pointer: 0 = left button / finger, 1 = right button, 2 = middle.
    static Vec2 pointerPosition();
    static bool GetPointerButton(int button);
    static bool GetPointerButtonDown(int button);
    static bool GetPointerButtonUp(int button);
    // True when the UI took this frame's primary press (game code may then ignore it).
    static bool pointerOverUI();

    static const std::vector<Pointer>& pointers();
    static Pointer* FindPointer(int id);

    // Event side, used by the platform layer, the input script and tests.
    static void PressKey(Key key);
    static void ReleaseKey(Key key);
    static void MovePointer(int id, Vec2 position);
    static void PressPointer(int id, Vec2 position, int button = 0);
    static void ReleasePointer(int id, int button = 0);
    static void SetPointerOverUI(bool over);

    static void EndFrame();
    static void Reset();
};

} // namespace rt
