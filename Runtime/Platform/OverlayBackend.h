#pragma once
// Dear ImGui bound to one SDL renderer: the ImGui context, the renderer's drawing
// backend and, when the renderer belongs to a window, ImGui's SDL platform backend
// (keyboard, mouse, cursors, clipboard). A renderer without a window (headless)
// has no platform backend: its display size, time step and mouse come from the
// runtime (Screen, Time, Input) instead.
//
// While a frame of it is on screen, a window's key and mouse presses that ImGui
// wants are kept from the game; releases always go through, so no press sticks.
#include <memory>

struct ImGuiContext;
struct SDL_Renderer;
struct SDL_Window;

namespace rt {

class DeviceResource;

class OverlayBackend final {
public:
    OverlayBackend();
    ~OverlayBackend();
    OverlayBackend(const OverlayBackend&) = delete;
    OverlayBackend& operator=(const OverlayBackend&) = delete;

    // Starts an ImGui frame that draws on this renderer (binding to it first when it
    // is not the one of the last frame); false, after a logged error, when it cannot.
    bool BeginFrame(SDL_Renderer& renderer);
    // Draws the frame begun by BeginFrame.
    void EndFrame();
    // Nothing of ImGui is on screen any more: the game gets every event again.
    void Idle() { live_ = false; }

    // Unbinds from this renderer (any renderer when null); called before it goes.
    void Release(SDL_Renderer* renderer);

    bool bound() const { return renderer_ != nullptr; }
    bool windowed() const { return window_ != nullptr; }

private:
    bool Bind(SDL_Renderer& renderer);
    void FeedHeadless(SDL_Renderer& renderer);
    void MatchFramebuffer(SDL_Renderer& renderer);

    ImGuiContext* context_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Window* window_ = nullptr;
    int listener_ = 0;
    bool live_ = false; // the last frame drawn is still the one on screen
    std::unique_ptr<DeviceResource> device_;
};

} // namespace rt
