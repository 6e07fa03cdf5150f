#pragma once
// Draws laid-out texts into an SDL renderer: shadow, then outline, then fill,
// each line a cached white run tinted with the paint's colours.
#include "Runtime/Core/Math.h"
#include "Runtime/UI/Text/FontLibrary.h"
#include "Runtime/UI/Text/GlyphRunCache.h"
#include "Runtime/UI/Text/TextLayout.h"
#include "Runtime/UI/Text/TextStyle.h"

struct SDL_Renderer;

namespace rt {

struct TextDrawOptions {
    float alpha = 1;        // multiplies the alpha of fill, outline and shadow (fades, group alpha)
    float scale = 1;        // grows or shrinks the drawn text about `pivot`, no new rasterisation
    Vec2 pivot{0.5f, 0.5f}; // centre of scaling, as fractions of the destination (0, 0 = top-left)
};

class TextRenderer final {
public:
    explicit TextRenderer(FontLibrary& fonts, GlyphRunCache::Limits limits = {});

    // Draws `layout` with its box at `destination` (screen pixels, top-left origin,
    // y down), painted with the colour, outline and shadow of `paint`.
    void Draw(SDL_Renderer* renderer, const TextLayout& layout, const TextStyle& paint,
              const Rect& destination, const TextDrawOptions& options = {});
    // The same, painted with the style the layout was built with.
    void Draw(SDL_Renderer* renderer, const TextLayout& layout, const Rect& destination,
              const TextDrawOptions& options = {}) {
        Draw(renderer, layout, layout.style(), destination, options);
    }

    // Destroys the cached textures: call it before destroying their renderer.
    void ReleaseTextures() { cache_.Clear(); }
    GlyphRunCache& cache() { return cache_; }
    const GlyphRunCache& cache() const { return cache_; }
    FontLibrary& fonts() { return fonts_; }

private:
    struct Pass {
        FontRequest font;
        Color color;
        Vec2 offset; // from the line's top-left, unscaled pixels
        int ring;    // outline width the run has on each side
    };
    void DrawPass(SDL_Renderer* renderer, const TextLayout& layout, const Pass& pass, const Rect& destination,
                  const TextDrawOptions& options);

    FontLibrary& fonts_;
    GlyphRunCache cache_;
};

} // namespace rt
