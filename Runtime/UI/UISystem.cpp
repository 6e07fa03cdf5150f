#include "Runtime/UI/UISystem.h"

#include "Runtime/Input/Screen.h"
#include "Runtime/Render/DeviceResource.h"
#include "Runtime/Render/Renderer.h"
#include "Runtime/UI/Text/FontLibrary.h"
#include "Runtime/UI/Text/TextRenderer.h"
#include "Runtime/UI/UIPainter.h"

namespace rt {

namespace {

// The glyph runs are textures of one SDL renderer: when the platform lets go of
// that renderer, they have to go first.
class GlyphTextures final : public DeviceResource {
public:
    explicit GlyphTextures(UISystem& ui) : ui_(ui) {}
    void ReleaseDevice(SDL_Renderer* /*renderer*/) override { ui_.ReleaseTextures(); }

private:
    UISystem& ui_;
};

} // namespace

UISystem::UISystem() : textures_(std::make_unique<GlyphTextures>(*this)) {
    if (Host::Exists())
        passId_ = Host::Current().Module<Renderer>().AddPass(kRenderPassOrder,
                                                             [this](SDL_Renderer& r) { Draw(r); });
}

UISystem::~UISystem() {
    if (Host::Exists())
        if (Renderer* r = Host::Current().FindModule<Renderer>())
            r->RemovePass(passId_);
    ReleaseTextures();
}

UISystem& UISystem::Get() { return Host::Current().Module<UISystem>(); }

void UISystem::BeginFrame() {
    // With no pointer about (touch screens between touches, headless play) there is
    // nothing to dispatch and the layout waits for the late frame.
    if (dispatcher_.Idle())
        return;
    // Objects may have come and gone since the last layout: the pointer sees this frame's UI.
    LayOutIfChanged();
    dispatcher_.Dispatch(layout_, Host::Current().scene());
}

void UISystem::AfterLateFrame() { LayOutIfChanged(); }

void UISystem::Refresh() { layout_.Build(Host::Current().scene()); }

void UISystem::LayOutIfChanged() {
    const Scene& scene = Host::Current().scene();
    if (!layout_.IsCurrent(scene))
        layout_.Build(scene);
}

void UISystem::SceneUnloading() {
    layout_.Clear();
    dispatcher_.Reset();
}

FontLibrary& UISystem::fonts() {
    if (!fonts_)
        fonts_ = std::make_unique<FontLibrary>();
    return *fonts_;
}

TextRenderer& UISystem::textRenderer() {
    if (!text_)
        text_ = std::make_unique<TextRenderer>(fonts());
    return *text_;
}

void UISystem::ReleaseTextures() {
    if (text_)
        text_->ReleaseTextures();
}

void UISystem::Draw(SDL_Renderer& renderer) {
    // Drawn outside a frame (tests, tools), or changed since the late frame: lay out first.
    LayOutIfChanged();
    // The screen's surface, when the pass draws on the renderer that has one.
    SDL_Surface* screen = nullptr;
    if (Renderer* r = Host::Current().FindModule<Renderer>(); r && r->sdl() == &renderer)
        screen = r->screenSurface();
    UIPainter painter(renderer, textRenderer(), Screen::height(), screen);
    for (const UIBatch& batch : layout_.batches())
        for (const UIElement& e : batch.elements)
            if (Graphic* g = e.graphic.get())
                g->Paint(painter, e.item);
}

} // namespace rt
