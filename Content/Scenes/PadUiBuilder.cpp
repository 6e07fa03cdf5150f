/*
 * Builds the controller's overlay: one canvas that holds a focus frame, a line of hint text and
 * the navigator that uses the frame as its highlight. Build makes both parts hidden, then hands
 * them to the GamepadHints and PadNavigator components; it shows neither itself. The frame's
 * picture is computed pixel by pixel on first use, and later screens share it.
 */
#include "Content/Scenes/PadUiBuilder.h"

#include "Content/UiKit.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Render/Sprite.h"
#include "Runtime/Render/Texture.h"
#include "Runtime/UI/Image.h"
#include "Runtime/UI/PadNavigator.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/TextLabel.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// A gold rounded frame, empty inside, drawn sliced around the focused control.
std::shared_ptr<rt::Sprite> FocusFrame() {
    static std::shared_ptr<rt::Sprite> frame = [] {
        constexpr int kSize = 96;
        constexpr float kRadius = 30, kRing = 7;
        auto texture = rt::Texture::Create(kSize, kSize, rt::Color::Clear(), "pad_focus");
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Distance from the rounded rectangle's edge, inside negative.
                const float px = std::fabs(x + 0.5f - kSize / 2.0f) - (kSize / 2.0f - kRadius);
                const float py = std::fabs(y + 0.5f - kSize / 2.0f) - (kSize / 2.0f - kRadius);
                const float outside = std::hypot(std::max(px, 0.0f), std::max(py, 0.0f)) +
                                      std::min(std::max(px, py), 0.0f) - kRadius;
                const float depth = -outside; // 0 at the edge, kRing at the ring's inner side
                // The alpha fades over about a pixel at both rims of the ring. On a middle row, x
                // = 0 has depth 0.5 and alpha 1, x = 6 has depth 6.5 and alpha 1, and x = 7 has
                // depth 7.5 and alpha 0; the texture's corner pixel lies outside the arc and stays
                // clear.
                const float a = std::clamp(std::min(depth + 0.5f, kRing - depth + 0.5f), 0.0f, 1.0f);
                if (a > 0)
                    texture->SetPixel(x, y, {1, 0.85f, 0.3f, a});
            }
        return rt::Sprite::Whole(texture, 100, "pad_focus");
    }();
    return frame;
}

} // namespace

std::vector<GamepadHints::Hint> PadUiBuilder::MenuHints() {
    return {
        {rt::GamepadButton::DPadUp, "选择"}, {rt::GamepadButton::A, "确定"}, {rt::GamepadButton::B, "返回"}};
}

// These names must match the objects that the screens create: the first is
// MoreOptionsPageBuilder's default page name plus "BackButton", so a page built under another name
// would not match it.
std::vector<std::string> PadUiBuilder::BackButtons() {
    // A panel's own way back first (a panel hides the screen's), then the screen's.
    return {"MoreOptionsPageBackButton", "SettingsCloseButton", "RecordsCloseButton",
            "ResetCancelButton",         "ContinueButton",      "BackToMenuButton"};
}

void PadUiBuilder::Build(rt::Scene& scene, const Options& options) {
    auto& canvas = ui::ScreenCanvas(scene, "PadCanvas", 20000);
    auto& frameObject = ui::Node(canvas, "PadFocus", {});
    auto& frame = frameObject.AddComponent<rt::Image>();
    frame.sprite = FocusFrame();
    frame.type = rt::ImageType::Sliced;
    // The slice must be at least as wide as the 30 pixel corner radius, or the rounded corners
    // would stretch with the control.
    frame.border = {36, 36, 36, 36};
    frame.raycastTarget = false;
    frameObject.SetActive(false);

    auto& hintObject =
        ui::Node(canvas, "PadHints",
                 {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .position = {0, 14}, .size = {1400, 48}});
    auto& line =
        ui::Label(hintObject, "PadHintsText", "",
                  {.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {0, 0}, .size = {1400, 48}}, 30,
                  ui::kPale);
    line.outlineWidth = 3;
    line.raycastTarget = false;
    // Only the text is hidden; hintObject stays active, as it carries the GamepadHints component.
    line.object().SetActive(false);
    auto& hints = hintObject.AddComponent<GamepadHints>();
    hints.label = &line;
    hints.hints = options.hints;
    hints.pausedHints = options.pausedHints;

    auto& navigator = canvas.AddComponent<rt::PadNavigator>();
    navigator.highlight = &rt::RectTransform::On(frameObject);
    navigator.onlyWhileTimeStopped = options.onlyWhileTimeStopped;
    navigator.backButtons = BackButtons();
}

} // namespace game
