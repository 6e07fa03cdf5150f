/*
 * Opens an SDL window and picks the renderer that draws in it. The constructor tries an
 * accelerated renderer first and falls back to a software one on the window's surface when that
 * fails, when the driver turns out to draw on the processor, or when the environment asks for it.
 * choice_ records the reason and onSurface_ the outcome, which decides whether surface() gives
 * anything. A failure leaves a null pointer and a text in error_, and the other methods check for
 * null before they use the window or renderer.
 */
#include "Runtime/Platform/Window.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Render/DeviceResource.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace rt {

namespace {

// A page draws through the browser's WebGL, whatever rasterises it: a surface of
// the page's own would only be copied into WebGL again.
#ifdef __EMSCRIPTEN__
constexpr bool kWebPage = true;
#else
constexpr bool kWebPage = false;
#endif

// The GL driver's own name for itself, when the renderer draws through OpenGL.
std::string GlRendererName(SDL_Renderer& renderer) {
    // Searching backwards from position 0 is a prefix test, so SDL's "opengles2" passes as well as
    // "opengl". Without a current context glGetString has nothing to answer for.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(&renderer, &info) != 0 || std::string_view(info.name).rfind("opengl", 0) != 0 ||
        !SDL_GL_GetCurrentContext())
        return {};
    using GetString = const unsigned char* (*)(unsigned);
    // Looked up through SDL, so the program need not link against OpenGL itself.
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = get ? get(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// A renderer that rasterises on the processor anyway: Mesa's software drivers.
bool RasterisesOnProcessor(const std::string& glName) {
    // Lower-cased first, so that a name such as "Software Rasterizer" matches "software".
    std::string lower = glName;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software"})
        if (lower.find(soft) != std::string::npos)
            return true;
    return false;
}

} // namespace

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
    // "surface" skips the accelerated attempt, "accelerated" keeps such a renderer even if it
    // draws on the processor, and any other value acts as if unset.
    const char* forced = std::getenv("FISH_RENDERER");
    const std::string_view force = forced ? forced : "";
    if (force != "surface") {
        Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
#ifndef __EMSCRIPTEN__ // the browser's frame callback is paced by the display already
        if (options.vsync)
            rflags |= SDL_RENDERER_PRESENTVSYNC;
#endif
        renderer_ = SDL_CreateRenderer(window_, -1, rflags);
        if (!renderer_) {
            choice_ = std::string("no accelerated renderer (") + SDL_GetError() + ")";
        } else if (const std::string gl = GlRendererName(*renderer_);
                   force != "accelerated" && !kWebPage && RasterisesOnProcessor(gl)) {
            choice_ = "the GPU renderer is " + gl + ", which draws on the processor";
            // SDL allows one renderer per window, so this one has to go before the software one
            // can be made.
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        } else {
            SDL_RendererInfo info{};
            // Vsync is only a request; the flags read back tell whether the renderer really has
            // it.
            vsyncs_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
            choice_ = gl.empty() ? "accelerated" : "accelerated: " + gl;
        }
    } else {
        choice_ = "FISH_RENDERER=surface";
    }
    if (!renderer_) {
        // The window's own pixels, not a texture of a GPU renderer behind them.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        onSurface_ = renderer_ != nullptr;
        if (onSurface_)
            Log::Info("Window: drawing into the window's surface: {0}", choice_);
    }
    if (!renderer_) {
        error_ = std::string("cannot make a renderer for the window: ") + SDL_GetError();
        Log::Error("Window: {0}", error_);
    }
}

Window::~Window() {
    if (renderer_) {
        // Textures and other device resources must be released while their renderer exists, and
        // the renderer before its window.
        DeviceResource::ReleaseAll(renderer_);
        SDL_DestroyRenderer(renderer_);
    }
    if (window_)
        SDL_DestroyWindow(window_);
}

// Asked of SDL on each call and not stored, because resizing the window invalidates the old
// surface.
SDL_Surface* Window::surface() const { return onSurface_ ? SDL_GetWindowSurface(window_) : nullptr; }

void Window::Present() {
    if (renderer_)
        SDL_RenderPresent(renderer_);
}

int Window::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : -1;
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    // SDL reports a rate of 0 when the display does not tell; callers get 60 then, as they do
    // without a window.
    return 60;
}

void Window::ToggleFullscreen() {
    if (!window_)
        return;
    SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Window::fullscreen() const {
    // The desktop flag contains the plain fullscreen bit, so a non-zero result covers both modes.
    return window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP));
}

void Window::DrawableSize(int& width, int& height) const {
    width = height = 0;
    // The renderer's output is in pixels. The window size used when that fails is in points, which
    // may be fewer on a high-DPI display; with neither, both stay 0.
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
    // Pixels per point, taken from the width: a window 1280 points wide with 2560 pixels gives 2.
    // A zero width on either side gives 1, which avoids a division by zero.
    return ww > 0 && dw > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
}

const char* Window::rendererName() const {
    static SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0)
        return "none";
    return info.name;
}

} // namespace rt
