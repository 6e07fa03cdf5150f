#pragma once
// The size of the drawing surface in pixels (window or headless), set by the
// platform and read by cameras, canvases and input. Screen points have their origin
// at the bottom-left corner and y up.

namespace rt {

// The size of the drawing surface in pixels (window or headless).
class Screen final {
public:
    static int width();
    static int height();
    static float dpiScale();
    static void SetSize(int width, int height);
    static void SetDpiScale(float scale);
};

} // namespace rt
