#pragma once
// The UI's place in the frame. At the start of a frame (after input) it hands the
// pointers to the elements under them; after the late frame it makes the layout
// ready for drawing; drawing paints every canvas by sort order, each element in
// hierarchy order. Each of them lays the canvases out again only when something
// the layout was built from has changed since (UILayout::IsCurrent).
#include "Runtime/Core/Host.h"
#include "Runtime/Input/Screen.h"
#include "Runtime/UI/PointerDispatcher.h"
#include "Runtime/UI/UILayout.h"

#include <memory>

struct SDL_Renderer;

namespace rt {

class DeviceResource;
class FontLibrary;
class TextRenderer;

class UISystem final : public HostModule {
public:
    UISystem();
    ~UISystem() override;

    // Where the canvases are drawn among the renderer's passes (after the cameras).
    static constexpr int kRenderPassOrder = 100;

    // The running host's UI (created on first use).
    static UISystem& Get();

    // Late among the modules: the platform feeds input in its own BeginFrame first.
    int order() const override { return 100; }
    void BeginFrame() override;
    void AfterLateFrame() override;
    void SceneUnloading() override;

    // Lays out and paints every canvas into `renderer`, whose output is
    // Screen::width() × Screen::height() pixels.
    void Draw(SDL_Renderer& renderer);
    // Lays out now, whether or not anything changed (tests and tools).
    void Refresh();
    // Lays out when anything changed since the last layout: afterwards the layout
    // shows the UI as it is now.
    void LayOutIfChanged();
    // The next LayOutIfChanged lays out again (a new canvas, a pointer handler ran).
    void MarkLayoutStale() { layout_.MarkStale(); }
    // Drops every texture made for a renderer: call before that renderer goes away.
    void ReleaseTextures();

    const UILayout& layout() const { return layout_; }
    PointerDispatcher& pointers() { return dispatcher_; }
    FontLibrary& fonts();
    TextRenderer& textRenderer();

private:
    UILayout layout_;
    PointerDispatcher dispatcher_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<TextRenderer> text_;
    std::unique_ptr<DeviceResource> textures_; // lets the renderer drop our glyph textures
    int passId_ = 0;
};

} // namespace rt
