#include "Runtime/Platform/Window.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Render/DeviceResource.h"

namespace rt {

Window::Window(const WindowOptions& options) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (!window_) {
        error_ = std::string("cannot open a window: ") + SDL_GetError();
        Log::Error("Window: {0}", error_);
        return;
    }
    SDL_SetWindowMinimumSize(window_, 320, 180);
    Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
#ifndef __EMSCRIPTEN__ // the browser's frame callback is paced by the display already
    if (options.vsync)
        rflags |= SDL_RENDERER_PRESENTVSYNC;
#endif
    renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    if (!renderer_) {
        Log::Warning("Window: no accelerated renderer ({0}); drawing in software", SDL_GetError());
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer_) {
        error_ = std::string("cannot make a renderer for the window: ") + SDL_GetError();
        Log::Error("Window: {0}", error_);
    }
}

Window::~Window() {
    if (renderer_) {
        DeviceResource::ReleaseAll(renderer_);
        SDL_DestroyRenderer(renderer_);
    }
    if (window_)
        SDL_DestroyWindow(window_);
}

void Window::ToggleFullscreen() {
    if (!window_)
        return;
    SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Window::fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP));
}

void Window::DrawableSize(int& width, int& height) const {
    width = height = 0;
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &width, &height) == 0)
        return;
    if (window_)
        SDL_GetWindowSize(window_, &width, &height);
}

float Window::DpiScale() const {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    if (!window_)
        return 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    DrawableSize(dw, dh);
    return ww > 0 && dw > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
}

const char* Window::rendererName() const {
    static SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0)
        return "none";
    return info.name;
}

} // namespace rt
