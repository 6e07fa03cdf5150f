#pragma once
// The on-screen debug overlay: a Dear ImGui window in the top-left corner with the
// frame's figures (frame time and rate, the work of a frame, the scene, its object
// and component counts, the time scale, the heap, the sprites drawn) and the panels
// game code adds. It is drawn after everything else, in a window or headless.
//
// Off by default; F3 switches it (or SetVisible). While it is off ImGui does not
// run at all, and panels are not called.
#include "Runtime/Core/Handle.h"
#include "Runtime/Core/Host.h"
#include "Runtime/Input/Key.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;

namespace rt {

class Component;
class OverlayBackend;

class DebugOverlay final : public HostModule {
public:
    // Draws ImGui widgets (ImGui::Text, ImGui::Checkbox ...) inside the overlay's window.
    using Panel = std::function<void()>;

    // After the UI's canvases (UISystem::kRenderPassOrder): the overlay is on top.
    static constexpr int kRenderPassOrder = 1000;
    static constexpr Key kToggleKey = Key::F3;

    DebugOverlay();
    ~DebugOverlay() override;

    // The running host's overlay (created on first use).
    static DebugOverlay& Get();

    bool visible() const { return visible_; }
    void SetVisible(bool visible);
    void Toggle() { SetVisible(!visible_); }

    // Adds a section under its name, below the figures, in the order added; returns
    // an id for RemovePanel. With an owner, the panel shows only while the owner is
    // active and enabled, and goes once the owner is destroyed, so a component's
    // panel may use the component. Adding or removing inside a panel is allowed.
    int AddPanel(std::string name, Panel draw, Ref<Component> owner = {});
    void RemovePanel(int id);
    std::size_t panelCount() const;

    // First among the modules, so that the frame's work is timed from its start.
    int order() const override { return -1000; }
    void BeginFrame() override;
    // The platform tells when the frame is on the screen, and how long presenting it
    // took: the shown work of a frame runs from its start to here.
    void FramePresented(double presentMs);

private:
    struct PanelEntry {
        int id;
        std::string name;
        Panel draw;
        Ref<Component> owner;
        bool owned;
        bool removed = false;
    };

    void Draw(SDL_Renderer& renderer);
    void DrawFigures();
    void DrawPanels();

    bool visible_ = false;
    std::unique_ptr<OverlayBackend> backend_; // made when first shown
    std::vector<PanelEntry> panels_;
    std::vector<PanelEntry> added_; // added while the panels draw: shown from the next frame
    bool drawing_ = false;
    int nextPanelId_ = 1;
    int passId_ = 0;
    std::chrono::steady_clock::time_point frameStart_{};
    double workMs_ = 0;    // smoothed, presenting included
    double presentMs_ = 0; // smoothed
};

} // namespace rt
