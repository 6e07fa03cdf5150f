#pragma once
// Draws UI quads into an SDL renderer. A quad is an element-local rect and an
// element-to-screen transform (screen origin bottom-left, y up). Axis-aligned
// quads take SDL's plain copy (on a software renderer from a copy of the picture
// made once at its drawn size, blitted straight onto the screen's surface where
// there is one); rotated or mirrored ones a geometry call.
#include "Runtime/Core/Math.h"
#include "Runtime/Core/Transform.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace rt {

class RenderTexture;
class TextRenderer;
class Texture;

// Border widths of a nine-slice picture, in texture pixels.
struct SliceBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
    constexpr bool operator==(const SliceBorder&) const = default;
};

class UIPainter final {
public:
    // screen: the software renderer's screen surface, where axis-aligned pictures are
    // blitted directly (the same pixels as SDL's copy, see SurfaceBlit); may be null.
    UIPainter(SDL_Renderer& renderer, TextRenderer& text, int screenHeight, SDL_Surface* screen = nullptr);

    void FillRect(const Affine2& toScreen, const Rect& rect, Color color);
    // `source` in texture pixels with the origin bottom-left, as sprites give it.
    void DrawTexture(Texture& texture, const Rect& source, const Affine2& toScreen, const Rect& rect,
                     Color color);
    // `uv` in 0..1 of the target, origin bottom-left.
    void DrawTarget(RenderTexture& target, const Rect& uv, const Affine2& toScreen, const Rect& rect,
                    Color color);
    // Nine slices: corners keep their size (border × borderScale canvas units per
    // texture pixel), edges stretch one way, the centre both.
    void DrawSliced(Texture& texture, const Rect& source, const SliceBorder& border, float borderScale,
                    const Affine2& toScreen, const Rect& rect, Color color, bool fillCenter = true);

    // A screen point (bottom-left origin) in renderer coordinates (top-left origin).
    Vec2 ToRenderer(Vec2 screen) const { return {screen.x, static_cast<float>(screenHeight_) - screen.y}; }

    SDL_Renderer& renderer() { return renderer_; }
    TextRenderer& text() { return text_; }
    int screenHeight() const { return screenHeight_; }

private:
    void Copy(SDL_Texture* texture, Vec2 textureSize, const Rect& source, const Affine2& toScreen,
              const Rect& rect, Color color);
    bool FastCopy(Texture& texture, const Rect& source, const Affine2& toScreen, const Rect& rect,
                  Color color);
    void Geometry(SDL_Texture* texture, Vec2 textureSize, const Rect& source, const Affine2& toScreen,
                  const Rect& rect, Color color);

    SDL_Renderer& renderer_;
    TextRenderer& text_;
    int screenHeight_;
    SDL_Surface* screen_;
    bool software_ = false;
};

} // namespace rt
