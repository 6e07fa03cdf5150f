#pragma once
// A resizable desktop window with a renderer (accelerated where available, software
// otherwise). The screen size is the drawable size in pixels, which differs from
// the window size on high-density displays.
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
    explicit Window(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }
    SDL_Renderer& sdl() const { return *renderer_; }

    void ToggleFullscreen();
    bool fullscreen() const;
    // Drawable pixels, and drawable pixels per window point.
    void DrawableSize(int& width, int& height) const;
    float DpiScale() const;
    const char* rendererName() const;

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string error_;
};

} // namespace rt
