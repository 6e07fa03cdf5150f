#pragma once
// Draws UI quads into an SDL renderer. Quads are given as an element-local rect
// and an element-to-screen transform (screen origin bottom-left, y up); an
// axis-aligned quad takes SDL's plain copy, a rotated one a geometry call.
#include "Runtime/Core/Math.h"
#include "Runtime/Core/Transform.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace rt {

class TextRenderer;

// Border widths of a nine-slice picture, in texture pixels.
struct SliceBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
    constexpr bool operator==(const SliceBorder&) const = default;
};

class UIPainter final {
  public:
    UIPainter(SDL_Renderer& renderer, TextRenderer& text, int screenHeight);

    void FillRect(const Affine2& toScreen, const Rect& rect, Color color);
    // `source` in texture pixels, origin top-left (null texture draws nothing).
    void DrawTexture(SDL_Texture* texture, const Rect& source, const Affine2& toScreen, const Rect& rect,
                     Color color);
    // Nine slices: corners keep their size (border × borderScale canvas units per
    // texture pixel), edges stretch one way, the centre both.
    void DrawSliced(SDL_Texture* texture, const Rect& source, const SliceBorder& border, float borderScale,
                    const Affine2& toScreen, const Rect& rect, Color color, bool fillCenter = true);

    // A screen point (bottom-left origin) in renderer coordinates (top-left origin).
    Vec2 ToRenderer(Vec2 screen) const { return {screen.x, static_cast<float>(screenHeight_) - screen.y}; }

    SDL_Renderer& renderer() { return renderer_; }
    TextRenderer& text() { return text_; }
    int screenHeight() const { return screenHeight_; }

  private:
    void Quad(SDL_Texture* texture, const Rect& source, Vec2 textureSize, const Affine2& toScreen,
              const Rect& rect, Color color);

    SDL_Renderer& renderer_;
    TextRenderer& text_;
    int screenHeight_;
};

} // namespace rt
