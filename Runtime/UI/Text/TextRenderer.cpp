/*
 * Draw turns a paint into up to three passes over the same lines, each with a font request, a tint
 * and an offset. It first offers them to DrawKept, which on a software renderer may draw one
 * composed picture; when that returns false, DrawPass copies the runs line by line. Both ways take
 * their runs from the glyph cache and place unscaled ones through Place, so a label does not move
 * when it changes from one to the other. A run is fetched right before its use, because a later
 * request may evict it.
 */
#include "Runtime/UI/Text/TextRenderer.h"

#include <SDL.h>

namespace rt {

namespace {

// Clamping first keeps the cast inside 0 to 255, for example 0.2 becomes 51 and 1.7 becomes 255.
Uint8 ToByte(float v) { return static_cast<Uint8>(RoundToInt(Clamp01(v) * 255.0f)); }

} // namespace

TextRenderer::TextRenderer(FontLibrary& fonts, GlyphRunCache::Limits limits)
    : fonts_(fonts), cache_(fonts, limits) {}

// The answer is remembered for one renderer pointer, so the query runs again only when the pointer
// changes. ReleaseTextures resets that pointer, since a renderer created later can have the same
// address.
bool TextRenderer::IsSoftware(SDL_Renderer* renderer) {
    if (renderer != softwareChecked_) {
        SDL_RendererInfo info{};
        // A failed query counts as not software, which leads to the ordinary passes.
        software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
        softwareChecked_ = renderer;
    }
    return software_;
}

void TextRenderer::Draw(SDL_Renderer* renderer, const TextLayout& layout, const TextStyle& paint,
                        const Rect& destination, const TextDrawOptions& options) {
    if (!renderer || layout.empty() || options.scale <= 0)
        return;
    // The fill's alpha fades shadow and outline too. With options.alpha 0.5 and a fill alpha of
    // 0.5 this is 0.25, and a shadow of alpha 0.5 is then drawn at 0.125.
    const float alpha = Clamp01(options.alpha) * Clamp01(paint.color.a);
    if (alpha <= 0)
        return; // invisible: nothing drawn, nothing rasterised
    const FontRequest fill = layout.font();
    FontRequest outline = fill;
    const bool hasOutline = paint.outline.enabled && paint.outline.width > 0;
    // The outlined run is a separate font request from the fill, so the two are looked up as
    // different runs.
    if (hasOutline)
        outline.outline = paint.outline.width;
    const int ringPixels = hasOutline ? paint.outline.width : 0;
    const float ring = static_cast<float>(ringPixels);

    // Each pass covers every line before the next starts, so an outline never
    // paints over the fill of a neighbouring line.
    Pass passes[3];
    std::size_t count = 0;
    if (paint.shadow.enabled) {
        const Color c = paint.shadow.color;
        // The shadow uses the outlined request when there is an outline, so it is as thick as the
        // text that casts it. Moving it back by the ring lines its glyphs up with the fill before
        // the shadow's own offset applies.
        passes[count++] = {outline, c.WithAlpha(c.a * alpha), paint.shadow.offset - Vec2{ring, ring},
                           ringPixels};
    }
    if (hasOutline) {
        const Color c = paint.outline.color;
        passes[count++] = {outline, c.WithAlpha(c.a * alpha), {-ring, -ring}, ringPixels};
    }
    passes[count++] = {fill, paint.color.WithAlpha(alpha), {}, 0};
    // A composed picture is made of unscaled runs at whole pixels, so a scaled label goes straight
    // to the passes.
    if (options.keepAs != 0 && options.scale == 1.0f &&
        DrawKept(renderer, layout, paint, destination, options, std::span<const Pass>(passes, count)))
        return;
    for (std::size_t i = 0; i < count; ++i)
        DrawPass(renderer, layout, passes[i], destination, options);
}

SDL_FRect TextRenderer::Place(const TextLayout& layout, const TextLine& line, const GlyphRun& run,
                              const Pass& pass, const Rect& destination) const {
    // The layout's width is an estimate; the run's own width places it exactly.
    const float column = HorizontalFraction(layout.style().alignment);
    // The ring is taken off both sides so that outline and fill get the same drift. With an
    // estimate of 100, a run of 94 and a ring of 2, the glyphs are 90 wide: a right-aligned line
    // moves by 10, a centred one by 5, a left-aligned one not at all.
    const float drift = (line.bounds.width - static_cast<float>(run.width - 2 * pass.ring)) * column;
    const Vec2 corner{destination.x + line.bounds.x + drift + pass.offset.x,
                      destination.y + line.bounds.y + pass.offset.y};
    // Whole pixels keep unscaled glyphs as sharp as they were rasterised.
    return {std::nearbyint(corner.x), std::nearbyint(corner.y), static_cast<float>(run.width),
            static_cast<float>(run.height)};
}

bool TextRenderer::DrawKept(SDL_Renderer* renderer, const TextLayout& layout, const TextStyle& paint,
                            const Rect& destination, const TextDrawOptions& options,
                            std::span<const Pass> passes) {
    if (!IsSoftware(renderer))
        return false; // tinted copies cost a GPU next to nothing
    // The key holds what decides the pixels and their position: text, both styles, box,
    // destination and alpha. A field that changes the drawing must be added here too, or an
    // outdated picture could match.
    const ComposedTextCache::Key key{layout.text(), layout.style(), paint,
                                     layout.box(),  destination,    options.alpha};
    bool compose = false;
    // When there is neither a picture nor a request to compose, this function returns false and
    // Draw runs the passes.
    const ComposedTextCache::Picture* picture = kept_.Find(renderer, options.keepAs, key, compose);
    if (!picture && compose) {
        // The runs are asked for again while composing, each used at once: asking the
        // glyph cache may evict an older one.
        blits_.clear();
        // blits_ and runs_ grow together: entry i of one belongs to entry i of the other, and the
        // callback given to Store relies on that.
        runs_.clear();
        for (const Pass& pass : passes) {
            if (pass.color.a <= 0)
                continue;
            for (const TextLine& line : layout.lines()) {
                if (line.bounds.width <= 0)
                    continue;
                const GlyphRun run = cache_.Get(renderer, pass.font, line.text);
                if (!run.texture)
                    continue;
                // Composing reads the pixels on the CPU; if one run has none, the whole label
                // falls back to the passes rather than losing a line.
                if (!run.pixels)
                    return false;
                const SDL_FRect at = Place(layout, line, run, pass, destination);
                blits_.push_back({static_cast<int>(at.x), static_cast<int>(at.y), run.width, run.height,
                                  ToByte(pass.color.r), ToByte(pass.color.g), ToByte(pass.color.b),
                                  ToByte(pass.color.a)});
                // These point into the caller's passes and the layout's lines, so they are valid
                // only during this call; both lists are cleared before the next composition.
                runs_.push_back({&pass.font, &line.text});
            }
        }
        picture = kept_.Store(renderer, options.keepAs, blits_, [&](std::size_t i) {
            return cache_.Get(renderer, *runs_[i].font, *runs_[i].text).pixels;
        });
    }
    if (!picture)
        return false;
    const SDL_FRect target{static_cast<float>(picture->x), static_cast<float>(picture->y),
                           static_cast<float>(picture->width), static_cast<float>(picture->height)};
    // No tint is set here, because colour and alpha already went into the blits.
    SDL_RenderCopyF(renderer, picture->texture, nullptr, &target);
    return true;
}

void TextRenderer::DrawPass(SDL_Renderer* renderer, const TextLayout& layout, const Pass& pass,
                            const Rect& destination, const TextDrawOptions& options) {
    if (pass.color.a <= 0)
        return;
    const float scale = options.scale;
    const bool scaled = scale != 1.0f;
    const float column = HorizontalFraction(layout.style().alignment);
    const Vec2 pivot{destination.x + options.pivot.x * destination.width,
                     destination.y + options.pivot.y * destination.height};
    for (const TextLine& line : layout.lines()) {
        if (line.bounds.width <= 0)
            continue;
        const GlyphRun run = cache_.Get(renderer, pass.font, line.text);
        if (!run.texture)
            continue;
        SDL_FRect target;
        if (scaled) {
            // The layout's width is an estimate; the run's own width places it exactly.
            const float drift = (line.bounds.width - static_cast<float>(run.width - 2 * pass.ring)) * column;
            Vec2 corner{destination.x + line.bounds.x + drift + pass.offset.x,
                        destination.y + line.bounds.y + pass.offset.y};
            // Moves the corner away from or towards the pivot: with the pivot at 100, a corner at
            // 80 and scale 1.5 it lands at 70. The result is not rounded, unlike in Place.
            corner = pivot + (corner - pivot) * scale;
            target = {corner.x, corner.y, run.width * scale, run.height * scale};
        } else {
            target = Place(layout, line, run, pass, destination);
        }
        // Scale mode and tint stay on the texture, and without an outline shadow and fill request
        // the same run, so all of them are set again before each copy.
        SDL_SetTextureScaleMode(run.texture, scaled ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        SDL_SetTextureColorMod(run.texture, ToByte(pass.color.r), ToByte(pass.color.g), ToByte(pass.color.b));
        SDL_SetTextureAlphaMod(run.texture, ToByte(pass.color.a));
        SDL_RenderCopyF(renderer, run.texture, nullptr, &target);
    }
}

} // namespace rt
