#pragma once
// Draws laid-out texts into an SDL renderer: shadow, then outline, then fill,
// each line a cached white run tinted with the paint's colours. On a software
// renderer a label drawn unscaled under its own id, the same as the time before,
// is drawn from one picture of all its passes (ComposedTextCache).
#include "Runtime/Core/Math.h"
#include "Runtime/UI/Text/ComposedTextCache.h"
#include "Runtime/UI/Text/FontLibrary.h"
#include "Runtime/UI/Text/GlyphRunCache.h"
#include "Runtime/UI/Text/TextLayout.h"
#include "Runtime/UI/Text/TextStyle.h"

#include <SDL_rect.h>

#include <cstdint>
#include <span>
#include <vector>

struct SDL_Renderer;

namespace rt {

struct TextDrawOptions {
    float alpha = 1;          // multiplies the alpha of fill, outline and shadow (fades, group alpha)
    float scale = 1;          // grows or shrinks the drawn text about `pivot`, no new rasterisation
    Vec2 pivot{0.5f, 0.5f};   // centre of scaling, as fractions of the destination (0, 0 = top-left)
    std::uint64_t keepAs = 0; // nonzero: the caller's own id, under which a composed picture is kept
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
    void ReleaseTextures() {
        cache_.Clear();
        kept_.Clear();
        softwareChecked_ = nullptr;
    }
    GlyphRunCache& cache() { return cache_; }
    const GlyphRunCache& cache() const { return cache_; }
    const ComposedTextCache& kept() const { return kept_; }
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
    // Where the unscaled drawing puts a line's run of a pass (renderer pixels).
    SDL_FRect Place(const TextLayout& layout, const TextLine& line, const GlyphRun& run, const Pass& pass,
                    const Rect& destination) const;
    // The kept picture of the label, composed now if it is worth it; false: draw the passes.
    bool DrawKept(SDL_Renderer* renderer, const TextLayout& layout, const TextStyle& paint,
                  const Rect& destination, const TextDrawOptions& options, std::span<const Pass> passes);
    bool IsSoftware(SDL_Renderer* renderer);

    FontLibrary& fonts_;
    GlyphRunCache cache_;
    ComposedTextCache kept_;
    // Reused while composing: the blits and the run each one draws.
    struct RunOf {
        const FontRequest* font;
        const std::string* text;
    };
    std::vector<ComposedTextCache::Blit> blits_;
    std::vector<RunOf> runs_;
    SDL_Renderer* softwareChecked_ = nullptr; // the renderer software_ is about
    bool software_ = false;
};

} // namespace rt
