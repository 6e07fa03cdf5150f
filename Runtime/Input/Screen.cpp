#include "Runtime/Input/Screen.h"

#include <algorithm>

namespace rt {

namespace {

// Outlives Input::Reset and hosts: the platform sets it once per window.
struct ScreenState {
    int width = 1280, height = 720;
    float dpi = 1;
};

ScreenState& S() {
    static ScreenState s;
    return s;
}

} // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpiScale() { return S().dpi; }
void Screen::SetSize(int width, int height) {
    S().width = std::max(1, width);
    S().height = std::max(1, height);
}
void Screen::SetDpiScale(float scale) { S().dpi = scale > 0 ? scale : 1; }

} // namespace rt
