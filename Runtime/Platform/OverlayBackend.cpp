#include "Runtime/Platform/OverlayBackend.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Input/Input.h"
#include "Runtime/Platform/EventPump.h"
#include "Runtime/Render/DeviceResource.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>

namespace rt {

namespace {

class OverlayDevice final : public DeviceResource {
public:
    explicit OverlayDevice(OverlayBackend& backend) : backend_(backend) {}
    void ReleaseDevice(SDL_Renderer* renderer) override { backend_.Release(renderer); }

private:
    OverlayBackend& backend_;
};

// Presses ImGui asked for stay away from the game; releases never do, so a press
// that began in the game always ends there.
bool KeepFromGame(const SDL_Event& e, const ImGuiIO& io) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEMOTION:
        return io.WantCaptureMouse;
    case SDL_KEYDOWN:
        // The overlay's own switch must reach it while ImGui has the keyboard.
        return io.WantCaptureKeyboard && e.key.keysym.scancode != SDL_SCANCODE_F3;
    default:
        return false;
    }
}

} // namespace

OverlayBackend::OverlayBackend() : device_(std::make_unique<OverlayDevice>(*this)) {
    context_ = ImGui::CreateContext(); // one host at a time: the only context, made current
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // the overlay writes no files
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui::GetStyle().WindowRounding = 4;
}

OverlayBackend::~OverlayBackend() {
    Release(nullptr);
    device_.reset();
    ImGui::DestroyContext(context_);
}

bool OverlayBackend::Bind(SDL_Renderer& renderer) {
    Release(nullptr);
    ImGui::SetCurrentContext(context_);
    if (!ImGui_ImplSDLRenderer_Init(&renderer)) {
        Log::Error("DebugOverlay: ImGui cannot draw on this renderer");
        return false;
    }
    renderer_ = &renderer;
    if (SDL_Window* window = SDL_RenderGetWindow(&renderer)) {
        if (ImGui_ImplSDL2_InitForSDLRenderer(window)) {
            window_ = window;
            listener_ = EventPump::AddListener([this](const SDL_Event& e) {
                ImGui::SetCurrentContext(context_);
                ImGui_ImplSDL2_ProcessEvent(&e);
                return live_ && KeepFromGame(e, ImGui::GetIO());
            });
        } else {
            Log::Warning("DebugOverlay: no ImGui input for this window; the overlay only shows");
        }
    }
    return true;
}

void OverlayBackend::Release(SDL_Renderer* renderer) {
    if (!renderer_ || (renderer && renderer != renderer_))
        return;
    ImGui::SetCurrentContext(context_);
    if (window_) {
        EventPump::RemoveListener(listener_);
        ImGui_ImplSDL2_Shutdown();
        window_ = nullptr;
        listener_ = 0;
    }
    ImGui_ImplSDLRenderer_Shutdown(); // its font texture goes with the renderer
    renderer_ = nullptr;
    live_ = false;
}

void OverlayBackend::FeedHeadless(SDL_Renderer& renderer) {
    ImGuiIO& io = ImGui::GetIO();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(&renderer, &w, &h);
    io.DisplaySize = ImVec2(static_cast<float>(w), static_cast<float>(h));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    io.DeltaTime = std::max(Time::unscaledDeltaTime(), 1e-4f); // ImGui refuses a zero step
    // The runtime's pointer has its origin bottom-left, ImGui's top-left.
    Vec2 p = Input::pointerPosition();
    io.MousePos = ImVec2(p.x, static_cast<float>(h) - p.y);
    for (int b = 0; b < 3; ++b)
        io.MouseDown[b] = Input::GetPointerButton(b);
}

void OverlayBackend::MatchFramebuffer(SDL_Renderer& renderer) {
    // ImGui measures a window in points; the renderer draws in pixels (high DPI).
    ImGuiIO& io = ImGui::GetIO();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(&renderer, &w, &h);
    if (io.DisplaySize.x > 0 && io.DisplaySize.y > 0)
        io.DisplayFramebufferScale =
            ImVec2(static_cast<float>(w) / io.DisplaySize.x, static_cast<float>(h) / io.DisplaySize.y);
}

bool OverlayBackend::BeginFrame(SDL_Renderer& renderer) {
    if (renderer_ != &renderer && !Bind(renderer))
        return false;
    ImGui::SetCurrentContext(context_);
    if (window_) {
        ImGui_ImplSDL2_NewFrame();
        MatchFramebuffer(renderer);
    } else {
        FeedHeadless(renderer);
    }
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui::NewFrame();
    return true;
}

void OverlayBackend::EndFrame() {
    ImGui::SetCurrentContext(context_);
    ImGui::Render();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    live_ = true;
}

} // namespace rt
