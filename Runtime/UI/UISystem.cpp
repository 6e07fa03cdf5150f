#include "Runtime/UI/UISystem.h"

#include "Runtime/Input/Input.h"
#include "Runtime/UI/Text/FontLibrary.h"
#include "Runtime/UI/Text/TextRenderer.h"
#include "Runtime/UI/UIPainter.h"

namespace rt {

UISystem::UISystem() = default;

UISystem::~UISystem() {
    ReleaseTextures();
}

UISystem& UISystem::Get() {
    return Host::Current().Module<UISystem>();
}

void UISystem::BeginFrame() {
    // Objects may have come and gone since the last layout: the pointer sees this frame's UI.
    layout_.Build(Host::Current().scene());
    dispatcher_.Dispatch(layout_);
}

void UISystem::AfterLateFrame() {
    layout_.Build(Host::Current().scene());
}

void UISystem::Refresh() {
    layout_.Build(Host::Current().scene());
}

void UISystem::SceneUnloading() {
    layout_.Clear();
    dispatcher_.Reset();
}

FontLibrary& UISystem::fonts() {
    if (!fonts_) fonts_ = std::make_unique<FontLibrary>();
    return *fonts_;
}

TextRenderer& UISystem::textRenderer() {
    if (!text_) text_ = std::make_unique<TextRenderer>(fonts());
    return *text_;
}

void UISystem::ReleaseTextures() {
    if (text_) text_->ReleaseTextures();
}

void UISystem::Draw(SDL_Renderer& renderer) {
    // Rebuilt here: the lists hold plain pointers, valid only while nothing is destroyed.
    layout_.Build(Host::Current().scene());
    UIPainter painter(renderer, textRenderer(), Screen::height());
    for (const UIBatch& batch : layout_.batches())
        for (const UIElement& e : batch.elements)
            e.graphic->Paint(painter, e.item);
}

} // namespace rt
