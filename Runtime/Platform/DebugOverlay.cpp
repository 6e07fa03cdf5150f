/*
 * Shows a debug window through a render pass that the constructor registers with the host's
 * Renderer. At the start of a frame BeginFrame notes the clock and looks at the toggle key; when
 * the renderer runs the pass, Draw fills the window through DrawFigures and DrawPanels;
 * FramePresented then closes the timing and smooths it, so the work times on screen come from
 * earlier frames. While drawing_ is set, AddPanel and RemovePanel neither grow nor shrink panels_,
 * and Draw settles their changes at its end.
 */
#include "Runtime/Platform/DebugOverlay.h"

#include "Runtime/Core/Component.h"
#include "Runtime/Core/Memory.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Input/Input.h"
#include "Runtime/Input/Screen.h"
#include "Runtime/Platform/OverlayBackend.h"
#include "Runtime/Render/Renderer.h"

#include <imgui.h>

#include <algorithm>

namespace rt {

namespace {

constexpr double kMiB = 1024.0 * 1024.0;
// With 10 ms shown, a 20 ms frame moves the figure to 10 + (20 - 10) * 0.1 = 11 ms.
constexpr double kSmoothing = 0.1; // share of the newest frame in the shown work time

} // namespace

DebugOverlay::DebugOverlay() {
    if (Host::Exists())
        passId_ = Host::Current().Module<Renderer>().AddPass(kRenderPassOrder,
                                                             [this](SDL_Renderer& r) { Draw(r); });
}

// The pass holds a pointer to this overlay, so it has to go before the overlay does. Host and
// renderer are both looked up again, as either may be missing by then.
DebugOverlay::~DebugOverlay() {
    if (Host::Exists())
        if (Renderer* r = Host::Current().FindModule<Renderer>())
            r->RemovePass(passId_);
}

DebugOverlay& DebugOverlay::Get() { return Host::Current().Module<DebugOverlay>(); }

void DebugOverlay::SetVisible(bool visible) {
    visible_ = visible;
    if (!visible_ && backend_)
        backend_->Idle();
}

int DebugOverlay::AddPanel(std::string name, Panel draw, Ref<Component> owner) {
    int id = nextPanelId_++;
    // Kept apart from the reference, which turns empty once the component is destroyed: the flag
    // tells a panel that lost its owner from one that never had any.
    bool owned = static_cast<bool>(owner);
    PanelEntry e{id, std::move(name), std::move(draw), owner, owned};
    (drawing_ ? added_ : panels_).push_back(std::move(e));
    return id;
}

void DebugOverlay::RemovePanel(int id) {
    // Only marks the entry, because DrawPanels may be inside this very panel's function and
    // erasing would destroy it while it runs. Nothing walks added_, so entries there can go at
    // once.
    for (auto& p : panels_)
        if (p.id == id)
            p.removed = true;
    std::erase_if(added_, [id](const PanelEntry& p) { return p.id == id; });
    if (!drawing_)
        std::erase_if(panels_, [](const PanelEntry& p) { return p.removed; });
}

std::size_t DebugOverlay::panelCount() const {
    // A panel whose owner died stays in panels_ until the next Draw clears it out, so it is left
    // out of the count here.
    auto live = std::count_if(panels_.begin(), panels_.end(),
                              [](const PanelEntry& p) { return !p.removed && (!p.owned || p.owner); });
    return static_cast<std::size_t>(live) + added_.size();
}

void DebugOverlay::BeginFrame() {
    frameStart_ = std::chrono::steady_clock::now();
    if (Input::GetKeyDown(kToggleKey))
        Toggle();
}

void DebugOverlay::FramePresented(double presentMs) {
    // A default time point means BeginFrame has not run yet, so there is no start to measure from.
    if (!visible_ || frameStart_ == std::chrono::steady_clock::time_point{})
        return;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart_).count();
    // Zero stands for nothing measured yet: the first sample is taken whole instead of creeping up
    // from 0.
    const bool first = workMs_ == 0;
    workMs_ = first ? ms : workMs_ + (ms - workMs_) * kSmoothing;
    presentMs_ = first ? presentMs : presentMs_ + (presentMs - presentMs_) * kSmoothing;
}

void DebugOverlay::Draw(SDL_Renderer& renderer) {
    if (!visible_)
        return;
    if (!backend_)
        backend_ = std::make_unique<OverlayBackend>();
    if (!backend_->BeginFrame(renderer))
        return;
    // Below the top quarter of the screen, where a game keeps its status panels.
    ImGui::SetNextWindowPos(ImVec2(8, 8 + 0.25f * static_cast<float>(Screen::height())),
                            ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.8f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoFocusOnAppearing;
    drawing_ = true;
    if (ImGui::Begin("Debug (F3)", nullptr, flags)) {
        DrawFigures();
        DrawPanels();
    }
    // ImGui needs End for every Begin, even one that returned false because the window is
    // collapsed.
    ImGui::End();
    drawing_ = false;
    backend_->EndFrame();
    // Panels removed or added while drawing take their place now.
    std::erase_if(panels_, [](const PanelEntry& p) { return p.removed; });
    for (auto& e : added_)
        panels_.push_back(std::move(e));
    added_.clear();
}

void DebugOverlay::DrawFigures() {
    const ImGuiIO& io = ImGui::GetIO();
    const float fps = io.Framerate;
    ImGui::Text("Frame  %.1f ms  %.0f FPS", fps > 0 ? 1000.0f / fps : 0.0f, fps);
    ImGui::Text("Work   %.2f ms, presenting %.2f ms", workMs_, presentMs_);
    const std::string& scene = SceneManager::Instance().activeSceneName();
    ImGui::Text("Scene  %s", scene.empty() ? "(none)" : scene.c_str());
    if (Scene::Exists()) {
        const Scene& s = Scene::Current();
        ImGui::Text("Objects %zu  components %zu", s.objectCount(), s.componentCount());
    }
    ImGui::Text("Time scale %.2f  game time %.1f s", Time::timeScale(), Time::time());
    ImGui::Text("Heap   %.1f MiB in use, %.1f MiB held", static_cast<double>(Memory::HeapInUse()) / kMiB,
                static_cast<double>(Memory::HeapReserved()) / kMiB);
    if (Renderer* r = Host::Current().FindModule<Renderer>()) {
        const Renderer::Stats& st = r->stats();
        ImGui::Text("Sprites %d drawn, %d culled, %d hidden, %d cameras", st.drawn, st.culled, st.occluded,
                    st.cameras);
    }
}

void DebugOverlay::DrawPanels() {
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        PanelEntry& p = panels_[i];
        if (p.removed)
            continue;
        Component* owner = p.owner.get();
        if (p.owned && !owner) {
            p.removed = true; // its component is gone
            continue;
        }
        // An inactive owner hides its panel but keeps the entry, so the panel comes back with it.
        if (owner && !owner->IsActiveAndEnabled())
            continue;
        // The id keeps two panels of the same name apart, so each folds and unfolds by itself.
        ImGui::PushID(p.id);
        if (ImGui::CollapsingHeader(p.name.c_str(), ImGuiTreeNodeFlags_DefaultOpen))
            p.draw();
        ImGui::PopID();
    }
}

} // namespace rt
