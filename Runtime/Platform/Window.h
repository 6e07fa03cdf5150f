#pragma once
// A resizable desktop window with a renderer. Where the accelerated renderer is a
// real GPU's it is kept; where it would rasterise on the processor (Mesa's
// llvmpipe and kin, or no accelerated renderer at all), the window draws with the
// software renderer straight into the window's own surface, where the renderer's
// direct blits and hiding of covered sprites work as headless (several times
// faster than software OpenGL). The screen size is the drawable size in pixels,
// which differs from the window size on high-density displays.
#include <SDL.h>

#include <string>

namespace rt {

struct WindowOptions {
    std::string title = "Game";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
};

class Window final {
public:
    // Needs the video subsystem; check ok() (the reason went to the log and error()).
    // FISH_RENDERER=surface or =accelerated in the environment overrides the choice.
    explicit Window(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }
    SDL_Renderer& sdl() const { return *renderer_; }
    // The window's surface the software renderer draws into (it changes when the
    // window is resized); null when an accelerated renderer draws.
    SDL_Surface* surface() const;
    // Shows the frame.
    void Present();
    // Whether presenting waits for the display (else the loop paces the frames).
    bool vsyncs() const { return vsyncs_; }
    // The display's refresh rate, 60 when it is not known.
    int refreshRate() const;

    void ToggleFullscreen();
    bool fullscreen() const;
    // Drawable pixels, and drawable pixels per window point.
    void DrawableSize(int& width, int& height) const;
    float DpiScale() const;
    const char* rendererName() const;
    // Why the renderer is the one it is, for the log.
    const std::string& choice() const { return choice_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool onSurface_ = false;
    bool vsyncs_ = false;
    std::string error_;
    std::string choice_;
};

} // namespace rt
