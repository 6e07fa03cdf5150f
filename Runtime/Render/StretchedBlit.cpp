/*
 * Draws a stretched sprite piece by sampling only the pixels that land in view. Draw works out the
 * target's size, turns the source rectangle top down and truncates the destination to whole
 * pixels. It then asks Applies whether this path is needed and has Part build the visible pixels,
 * which go out through a short-lived texture at their own size. A false result from Draw means
 * nothing was drawn.
 */
#include "Runtime/Render/StretchedBlit.h"

#include "Runtime/Render/Texture.h"

#include <SDL_render.h>

#include <cstdint>

namespace rt {

bool StretchedBlit::Applies(const SDL_Rect& source, const SDL_Rect& placed, const SDL_Rect& bounds) {
    // Draw's truncation can bring a size to 0, as with a width of 0.8, and such a draw is declined
    // here.
    if (source.w < 1 || source.h < 1 || placed.w < 1 || placed.h < 1)
        return false;
    if (source.w == placed.w && source.h == placed.h)
        return false;
    // Touching an edge is not leaving it: with bounds 800 wide, x 100 and width 700 stay inside,
    // width 701 does not.
    return placed.x < bounds.x || placed.y < bounds.y || placed.x + placed.w > bounds.x + bounds.w ||
           placed.y + placed.h > bounds.y + bounds.h;
}

bool StretchedBlit::Part(const Texture& texture, const SDL_Rect& source, const SDL_Rect& placed,
                         const SDL_Rect& clip, SDL_Rect& part, std::vector<Color32>& pixels) {
    if (!SDL_IntersectRect(&placed, &clip, &part))
        return false;
    // SDL's nearest stretch: 16.16 steps, each starting half a step in.
    const std::uint32_t stepX =
        (static_cast<std::uint32_t>(source.w) << 16) / static_cast<std::uint32_t>(placed.w);
    const std::uint32_t stepY =
        (static_cast<std::uint32_t>(source.h) << 16) / static_cast<std::uint32_t>(placed.h);
    // Offsets into the full stretched picture, so a cut piece samples the same texels as the whole
    // would.
    const int ox = part.x - placed.x, oy = part.y - placed.y;
    const std::vector<Color32>& from = texture.pixels32(); // rows bottom up
    const int height = texture.height(), width = texture.width();
    std::vector<int> columns(static_cast<std::size_t>(part.w));
    for (int x = 0; x < part.w; ++x) {
        // For 2 columns over 5 the step is 26214 and the start 13107, giving columns 0, 0, 0, 1,
        // 1. The half-step start keeps the last sample inside the source.
        const std::uint32_t at = stepX / 2 + static_cast<std::uint32_t>(ox + x) * stepX;
        columns[static_cast<std::size_t>(x)] = source.x + static_cast<int>(at >> 16);
    }
    pixels.resize(static_cast<std::size_t>(part.w) * static_cast<std::size_t>(part.h));
    for (int y = 0; y < part.h; ++y) {
        const std::uint32_t at = stepY / 2 + static_cast<std::uint32_t>(oy + y) * stepY;
        const int row = source.y + static_cast<int>(at >> 16); // top down
        const Color32* in = from.data() + static_cast<std::ptrdiff_t>(height - 1 - row) * width;
        Color32* out = pixels.data() + static_cast<std::ptrdiff_t>(y) * part.w;
        for (int x = 0; x < part.w; ++x)
            out[x] = in[columns[static_cast<std::size_t>(x)]];
    }
    return true;
}

bool StretchedBlit::Draw(SDL_Renderer& renderer, const Texture& texture, const RectInt& source,
                         const SDL_FRect& dest, Color32 tint) {
    int tw = 0, th = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(&renderer)) {
        if (SDL_QueryTexture(target, nullptr, nullptr, &tw, &th) != 0)
            return false;
    } else if (SDL_GetRendererOutputSize(&renderer, &tw, &th) != 0) {
        return false;
    }
    SDL_Rect vp;
    SDL_RenderGetViewport(&renderer, &vp);
    // In a texture 100 high, y 10 and height 20 become top-down row 70; Part maps that back to
    // stored row 29, the rectangle's top.
    const SDL_Rect src{source.x, texture.height() - source.y - source.height, source.width, source.height};
    // Placed as the software renderer places it: truncated, inside the viewport.
    const SDL_Rect placed{vp.x + static_cast<int>(dest.x), vp.y + static_cast<int>(dest.y),
                          static_cast<int>(dest.w), static_cast<int>(dest.h)};
    const SDL_Rect bounds{0, 0, tw, th};
    if (!Applies(src, placed, bounds))
        return false;
    SDL_Rect clip, part;
    std::vector<Color32> pixels;
    if (!SDL_IntersectRect(&vp, &bounds, &clip) || !Part(texture, src, placed, clip, part, pixels))
        return true; // nothing of it in view
    SDL_Texture* piece =
        SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, part.w, part.h);
    if (!piece)
        return false;
    SDL_UpdateTexture(piece, nullptr, pixels.data(), part.w * 4);
    SDL_SetTextureBlendMode(piece, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(piece, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(piece, tint.a);
    // SDL_RenderCopy counts from the viewport's corner, while part is in target pixels.
    const SDL_Rect at{part.x - vp.x, part.y - vp.y, part.w, part.h};
    SDL_RenderCopy(&renderer, piece, nullptr, &at);
    SDL_DestroyTexture(piece); // drawn first: the queue is flushed for it
    return true;
}

} // namespace rt
