#pragma once
// Blits of ready copies (RGBA32 pixels, rows top down) straight onto a 32-bit
// screen surface, with the arithmetic SDL itself uses, so the pixels are the very
// ones SDL's drawing makes, without its per-draw set-up and its generic per-pixel
// loops:
// - Sdl: as SDL_BlitSurface draws an RGBA32 surface (what the software renderer's
//   copy of a texture does): copied or blended, colour and alpha modulated.
// - RunLength: as SDL's run-length blit draws a copy in the screen's format whose
//   alpha was scaled by `alpha` when it was made (what a sprite's copy tinted by its
//   alpha gets): the alpha is applied while blitting, so a sprite whose alpha
//   changes every frame needs no new copy.
#include "Runtime/Render/Color32.h"

#include <SDL_rect.h>

#include <cstdint>

struct SDL_PixelFormat;
struct SDL_Surface;

namespace rt {

class AlphaRuns;

class SurfaceBlit final {
public:
    struct Source {
        const Color32* pixels;
        int width, height;
    };

    // 32-bit screens with green in the second byte and red and blue around it (ARGB,
    // XRGB, ABGR ...): the layouts these blits know.
    static bool Supports(const SDL_PixelFormat& format);
    // Drawn with its top-left corner at (x, y), only inside clip (and the surface).
    static void Sdl(const Source& src, SDL_Surface& dst, int x, int y, const SDL_Rect& clip, bool blend,
                    Color32 modulate);
    // runs, when given, are the source's (AlphaRuns::Of): only they are walked.
    static void RunLength(const Source& src, SDL_Surface& dst, int x, int y, const SDL_Rect& clip,
                          std::uint8_t alpha, const AlphaRuns* runs = nullptr);
    // A copy's alpha scaled by a tint's alpha as the resampler scales it.
    static std::uint8_t ScaleAlpha(std::uint8_t a, std::uint8_t tint);
};

} // namespace rt
