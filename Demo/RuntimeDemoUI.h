#pragma once
// The runtime's UI demo page, scene "RuntimeDemoUI": a heads-up panel with labels
// in Chinese and English, sliders, buttons, hearts, an event banner, and an
// on-screen stick that steers a fish. For its first seconds a pilot works the
// controls with simulated fingers (it gives way as soon as the player presses
// anything).

namespace demo {
void RegisterRuntimeDemoUI();
}
