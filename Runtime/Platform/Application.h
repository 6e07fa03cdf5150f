#pragma once
// The frame loop of the running host, in a desktop window or headless.
//
// Window: resizable, F11 or Alt+Enter toggles fullscreen, F12 saves a screenshot
// into ./screenshots; the screen size follows the drawable size; frames are paced
// by vsync and the target frame rate, and advanced by the real time between them.
// Headless: a software renderer on an off-screen surface, no display or sound
// device needed, every frame advanced by the same fixed step, so runs repeat;
// with a sound device that plays in real time (SDL's disk driver too) the loop
// keeps its pace, so nothing mixed is dropped.
//
// Either loop also ends after the frame under way on SIGINT or SIGTERM (StopSignals).
//
// The scene to start with is asked for through rt::SceneManager before Run.
#include <functional>
#include <string>
#include <vector>

namespace rt {

struct AppOptions {
    bool headless = false;
    int width = 1280;
    int height = 720;
    std::string title = "Game";
    bool fullscreen = false;
    bool vsync = true;
    long frames = 0;                // stop after this many frames; 0: until quit
    float fixedStep = 1.0f / 60.0f; // headless time step, seconds
    std::string screenshotPath;     // PNG of the last frame
    int screenshotEvery = 0;        // PNG of every Nth frame ...
    std::string screenshotDir;      // ... into this folder
    // Before each frame, numbered from 1 (inject input here); false stops the run.
    std::function<bool(long frame)> beforeFrame;
    // After each frame has been drawn.
    std::function<void(long frame)> afterFrame;
    // Where set, the host frames one displayed frame runs, by their steps, given the
    // loop's own step: a played-back run gives its recorded steps, none while paused
    // (the picture is drawn again) and several when fast. The frames above count
    // displayed frames; beforeStep and afterStep run around each host frame.
    std::function<void(float step, std::vector<float>& steps)> frameSteps;
    std::function<void()> beforeStep;
    std::function<void()> afterStep;
    // Where set and true, the game's screen for the next displayed frame: width ×
    // height pixels at dpiScale (a played-back run keeps the screen it was recorded
    // on). It is drawn off screen and shown scaled to fit the window, with bars.
    std::function<bool(int& width, int& height, float& dpiScale)> fixedScreen;
};

class Application final {
public:
    static constexpr int kNoDisplay = 3; // Run's result when no window can be opened

    // Runs the loop of the current host; 0 when it ended normally, kNoDisplay when
    // a window was asked for but there is no display (see noDisplayReason()), 1 on
    // other failures.
    static int Run(const AppOptions& options);
    static const std::string& noDisplayReason();

    // The file name a screenshot of this frame gets inside a folder.
    static std::string FramePngName(long frame);

    // Whether a touch screen is attached. False until a window's video is up: a
    // headless run has none.
    static bool HasTouchScreen();
    // Lets go of what the platform library still holds, once, at the program's end.
    static void Quit();
};

} // namespace rt
