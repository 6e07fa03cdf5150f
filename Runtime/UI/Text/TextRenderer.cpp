#include "Runtime/UI/Text/TextRenderer.h"

#include <SDL.h>

namespace rt {

namespace {

Uint8 ToByte(float v) { return static_cast<Uint8>(RoundToInt(Clamp01(v) * 255.0f)); }

} // namespace

TextRenderer::TextRenderer(FontLibrary& fonts, GlyphRunCache::Limits limits)
    : fonts_(fonts), cache_(fonts, limits) {}

void TextRenderer::Draw(SDL_Renderer* renderer, const TextLayout& layout, const TextStyle& paint,
                        const Rect& destination, const TextDrawOptions& options) {
    if (!renderer || layout.empty() || options.scale <= 0)
        return;
    const float alpha = Clamp01(options.alpha) * Clamp01(paint.color.a);
    if (alpha <= 0)
        return; // invisible: nothing drawn, nothing rasterised
    const FontRequest fill = layout.font();
    FontRequest outline = fill;
    const bool hasOutline = paint.outline.enabled && paint.outline.width > 0;
    if (hasOutline)
        outline.outline = paint.outline.width;
    const int ringPixels = hasOutline ? paint.outline.width : 0;
    const float ring = static_cast<float>(ringPixels);

    // Each pass covers every line before the next starts, so an outline never
    // paints over the fill of a neighbouring line.
    if (paint.shadow.enabled) {
        const Color c = paint.shadow.color;
        const Vec2 offset = paint.shadow.offset - Vec2{ring, ring};
        DrawPass(renderer, layout, {outline, c.WithAlpha(c.a * alpha), offset, ringPixels}, destination,
                 options);
    }
    if (hasOutline) {
        const Color c = paint.outline.color;
        DrawPass(renderer, layout, {outline, c.WithAlpha(c.a * alpha), {-ring, -ring}, ringPixels},
                 destination, options);
    }
    DrawPass(renderer, layout, {fill, paint.color.WithAlpha(alpha), {}, 0}, destination, options);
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
        // The layout's width is an estimate; the run's own width places it exactly.
        const float drift = (line.bounds.width - static_cast<float>(run.width - 2 * pass.ring)) * column;
        Vec2 corner{destination.x + line.bounds.x + drift + pass.offset.x,
                    destination.y + line.bounds.y + pass.offset.y};
        SDL_FRect target;
        if (scaled) {
            corner = pivot + (corner - pivot) * scale;
            target = {corner.x, corner.y, run.width * scale, run.height * scale};
        } else {
            // Whole pixels keep unscaled glyphs as sharp as they were rasterised.
            target = {std::nearbyint(corner.x), std::nearbyint(corner.y), static_cast<float>(run.width),
                      static_cast<float>(run.height)};
        }
        SDL_SetTextureScaleMode(run.texture, scaled ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        SDL_SetTextureColorMod(run.texture, ToByte(pass.color.r), ToByte(pass.color.g), ToByte(pass.color.b));
        SDL_SetTextureAlphaMod(run.texture, ToByte(pass.color.a));
        SDL_RenderCopyF(renderer, run.texture, nullptr, &target);
    }
}

} // namespace rt
