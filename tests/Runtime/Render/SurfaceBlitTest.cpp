// The renderer's own blits must give SDL's pixels exactly: random pictures and
// screens, every blend and modulation, on screens with and without alpha, cut at
// the edges; and a copy whose alpha is applied while blitting must look like the
// copy made with that alpha, blitted by SDL's run-length blit, whether it walks
// every pixel or only the copy's painted runs.
#include "Runtime/Render/SurfaceBlit.h"
#include "Runtime/Render/AlphaRuns.h"
#include "Runtime/Render/PixelResampler.h"
#include "Runtime/Render/Texture.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

using rt::Color32;

std::vector<Color32> RandomPixels(std::mt19937& rng, int count) {
    std::vector<Color32> px(static_cast<std::size_t>(count));
    for (auto& p : px) {
        const unsigned v = rng();
        // Plenty of wholly transparent and wholly opaque pixels, as pictures have.
        const unsigned pick = (v >> 24) % 4;
        const std::uint8_t a = pick == 0 ? 0 : pick == 1 ? 255 : static_cast<std::uint8_t>(v >> 24);
        p = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
             static_cast<std::uint8_t>(v >> 16), a};
    }
    return px;
}

SDL_Surface* Screen(std::mt19937& rng, Uint32 format) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 37, 29, 32, format);
    auto* p = static_cast<Uint32*>(s->pixels);
    for (int i = 0; i < s->w * s->h; ++i)
        p[i] = rng() | (s->format->Amask ? 0 : 0xff000000u);
    return s;
}

bool Same(const SDL_Surface& a, const SDL_Surface& b, Uint32 mask) {
    const auto* pa = static_cast<const Uint32*>(a.pixels);
    const auto* pb = static_cast<const Uint32*>(b.pixels);
    for (int i = 0; i < a.w * a.h; ++i)
        if ((pa[i] & mask) != (pb[i] & mask))
            return false;
    return true;
}

struct Placement {
    int x, y;
};
constexpr Placement kPlaces[] = {{3, 4}, {-5, -3}, {20, 15}, {30, -7}};

TEST(SurfaceBlitTest, GivesSdlsOwnPixelsForEveryBlendAndModulation) {
    std::mt19937 rng(5);
    const int w = 17, h = 13;
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        const Uint32 mask = format == SDL_PIXELFORMAT_RGB888 ? 0x00ffffffu : 0xffffffffu;
        for (bool blend : {false, true}) {
            for (Color32 mod : {Color32{255, 255, 255, 255}, Color32{255, 255, 255, 140},
                                Color32{90, 200, 255, 255}, Color32{30, 160, 220, 77}}) {
                for (const Placement& at : kPlaces) {
                    std::vector<Color32> px = RandomPixels(rng, w * h);
                    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4,
                                                                          SDL_PIXELFORMAT_RGBA32);
                    SDL_SetSurfaceBlendMode(src, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                    SDL_SetSurfaceColorMod(src, mod.r, mod.g, mod.b);
                    SDL_SetSurfaceAlphaMod(src, mod.a);
                    SDL_Surface* bySdl = Screen(rng, format);
                    SDL_Surface* ours = SDL_ConvertSurfaceFormat(bySdl, format, 0);
                    const SDL_Rect clip{2, 1, 33, 26};
                    SDL_SetClipRect(bySdl, &clip);
                    SDL_Rect d{at.x, at.y, w, h};
                    SDL_BlitSurface(src, nullptr, bySdl, &d);
                    rt::SurfaceBlit::Sdl({px.data(), w, h}, *ours, at.x, at.y, clip, blend, mod);
                    EXPECT_TRUE(Same(*bySdl, *ours, mask))
                        << "format " << SDL_GetPixelFormatName(format) << " blend " << blend << " modulate "
                        << int{mod.r} << "," << int{mod.g} << "," << int{mod.b} << "," << int{mod.a} << " at "
                        << at.x << "," << at.y;
                    SDL_FreeSurface(src);
                    SDL_FreeSurface(bySdl);
                    SDL_FreeSurface(ours);
                }
            }
        }
    }
}

TEST(SurfaceBlitTest, AlphaAppliedWhileBlittingMatchesACopyMadeWithIt) {
    std::mt19937 rng(9);
    // A point-filtered picture resampled to two and five times its size (runs of
    // opaque pixels long enough for the blend that takes several at once),
    // untinted and tinted; blitted pixel by pixel and by its runs.
    std::vector<Color32> picture = RandomPixels(rng, 12 * 10);
    auto tex = rt::Texture::FromPixels(12, 10, picture);
    ASSERT_TRUE(tex);
    for (int factor : {2, 5}) {
        const int w = 12 * factor, h = 10 * factor;
        for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
            const Uint32 mask = format == SDL_PIXELFORMAT_RGB888 ? 0x00ffffffu : 0xffffffffu;
            for (std::uint8_t alpha : {std::uint8_t{255}, std::uint8_t{200}, std::uint8_t{128},
                                       std::uint8_t{3}, std::uint8_t{0}}) {
                for (const Placement& at : kPlaces) {
                    rt::ScaledCopyKey plain{.source = {0, 0, 12, 10}, .width = w, .height = h};
                    rt::ScaledCopyKey tinted = plain;
                    tinted.tint = {255, 255, 255, alpha};
                    std::vector<Color32> untintedPx, tintedPx;
                    rt::PixelResampler::Resample(*tex, plain, untintedPx);
                    rt::PixelResampler::Resample(*tex, tinted, tintedPx);
                    const rt::AlphaRuns runs = rt::AlphaRuns::Of(untintedPx, w, h);
                    // SDL's way: the tinted copy in the screen's layout, run-length encoded.
                    SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormatFrom(tintedPx.data(), w, h, 32, w * 4,
                                                                           SDL_PIXELFORMAT_RGBA32);
                    SDL_Surface* copy = SDL_ConvertSurfaceFormat(
                        rgba, format == SDL_PIXELFORMAT_RGB888 ? Uint32{SDL_PIXELFORMAT_ARGB8888} : format,
                        0);
                    SDL_SetSurfaceBlendMode(copy, SDL_BLENDMODE_BLEND);
                    SDL_SetSurfaceRLE(copy, 1);
                    SDL_Surface* bySdl = Screen(rng, format);
                    SDL_Surface* ours = SDL_ConvertSurfaceFormat(bySdl, format, 0);
                    SDL_Surface* byRuns = SDL_ConvertSurfaceFormat(bySdl, format, 0);
                    const SDL_Rect clip{0, 0, 37, 29};
                    SDL_Rect d{at.x, at.y, w, h};
                    SDL_BlitSurface(copy, nullptr, bySdl, &d);
                    rt::SurfaceBlit::RunLength({untintedPx.data(), w, h}, *ours, at.x, at.y, clip, alpha);
                    rt::SurfaceBlit::RunLength({untintedPx.data(), w, h}, *byRuns, at.x, at.y, clip, alpha,
                                               &runs);
                    EXPECT_TRUE(Same(*bySdl, *ours, mask))
                        << "format " << SDL_GetPixelFormatName(format) << " alpha " << int{alpha} << " at "
                        << at.x << "," << at.y << " size " << w;
                    EXPECT_TRUE(Same(*bySdl, *byRuns, mask))
                        << "by runs: format " << SDL_GetPixelFormatName(format) << " alpha " << int{alpha}
                        << " at " << at.x << "," << at.y << " size " << w;
                    SDL_FreeSurface(rgba);
                    SDL_FreeSurface(copy);
                    SDL_FreeSurface(bySdl);
                    SDL_FreeSurface(ours);
                    SDL_FreeSurface(byRuns);
                }
            }
        }
    }
}

} // namespace
