#include "Runtime/Render/SurfaceBlit.h"

#include <SDL.h>

#include <algorithm>

namespace rt {

namespace {

// The part of the source that lands inside clip and the surface: its first source
// column and row, and where and how much of it goes.
struct Cut {
    int sx, sy, dx, dy, w, h;
};

bool CutTo(const SurfaceBlit::Source& src, const SDL_Surface& dst, int x, int y, const SDL_Rect& clip,
           Cut& cut) {
    const int x0 = std::max({x, clip.x, 0}), y0 = std::max({y, clip.y, 0});
    const int x1 = std::min({x + src.width, clip.x + clip.w, dst.w});
    const int y1 = std::min({y + src.height, clip.y + clip.h, dst.h});
    if (x1 <= x0 || y1 <= y0)
        return false;
    cut = {x0 - x, y0 - y, x0, y0, x1 - x0, y1 - y0};
    return true;
}

struct Layout {
    int r, g, b, a; // shifts
    Uint32 aMask;
};

Layout LayoutOf(const SDL_PixelFormat& f) { return {f.Rshift, f.Gshift, f.Bshift, f.Ashift, f.Amask}; }

template <class Pixel>
void EachRow(const SurfaceBlit::Source& src, SDL_Surface& dst, const Cut& c, Pixel pixel) {
    auto* base = static_cast<Uint8*>(dst.pixels);
    for (int row = 0; row < c.h; ++row) {
        const Color32* s = src.pixels + static_cast<std::size_t>(c.sy + row) * src.width + c.sx;
        auto* d =
            reinterpret_cast<Uint32*>(base + static_cast<std::ptrdiff_t>(c.dy + row) * dst.pitch) + c.dx;
        for (int i = 0; i < c.w; ++i)
            pixel(s[i], d[i]);
    }
}

} // namespace

bool SurfaceBlit::Supports(const SDL_PixelFormat& f) {
    const bool redBlue = (f.Rshift == 16 && f.Bshift == 0) || (f.Rshift == 0 && f.Bshift == 16);
    return f.BytesPerPixel == 4 && f.Gshift == 8 && f.Gmask == 0xff00 && redBlue &&
           (f.Amask == 0 || f.Amask == 0xff000000u);
}

std::uint8_t SurfaceBlit::ScaleAlpha(std::uint8_t a, std::uint8_t tint) {
    // The resampler's lane: alpha times the tint's alpha as a fraction, rounded.
    const float q = static_cast<float>(a) * (static_cast<float>(tint) / 255.0f) + 0.5f;
    return static_cast<std::uint8_t>(std::clamp(static_cast<int>(q), 0, 255));
}

void SurfaceBlit::Sdl(const Source& src, SDL_Surface& dst, int x, int y, const SDL_Rect& clip, bool blend,
                      Color32 m) {
    Cut c;
    if (!CutTo(src, dst, x, y, clip, c))
        return;
    const Layout L = LayoutOf(*dst.format);
    const bool colour = (m.r & m.g & m.b) != 255, alpha = m.a != 255;
    auto put = [L](Uint32 r, Uint32 g, Uint32 b, Uint32 a) {
        return r << L.r | g << L.g | b << L.b | (L.aMask ? a << L.a : 0);
    };
    if (!blend && !colour && !alpha) { // SDL's conversion copy
        EachRow(src, dst, c, [&](Color32 s, Uint32& d) { d = put(s.r, s.g, s.b, s.a); });
        return;
    }
    if (blend && !colour && !alpha) {
        // SDL's per-pixel alpha blend of 32-bit pixels: red and blue worked on together,
        // the source first put into the screen's layout.
        const Uint32 aShift = L.aMask ? static_cast<Uint32>(L.a) : 24;
        EachRow(src, dst, c, [&](Color32 s, Uint32& d) {
            const Uint32 a = s.a;
            if (a == 0)
                return;
            const Uint32 sp = Uint32{s.r} << L.r | Uint32{s.g} << L.g | Uint32{s.b} << L.b | a << aShift;
            if (a == 255) {
                d = sp;
                return;
            }
            Uint32 da = (d >> aShift) & 0xff;
            const Uint32 s1 = sp & 0xff00ff, d1 = d & 0xff00ff;
            const Uint32 rb = (d1 + ((s1 - d1) * a >> 8)) & 0xff00ff;
            const Uint32 s2 = sp & 0xff00, d2 = d & 0xff00;
            const Uint32 g = (d2 + ((s2 - d2) * a >> 8)) & 0xff00;
            da = a + (da * (a ^ 0xff) >> 8);
            d = rb | g | da << aShift;
        });
        return;
    }
    // SDL's generic modulating blitters.
    EachRow(src, dst, c, [&](Color32 s, Uint32& d) {
        Uint32 r = s.r, g = s.g, b = s.b, a = s.a;
        if (colour) {
            r = r * m.r / 255;
            g = g * m.g / 255;
            b = b * m.b / 255;
        }
        if (alpha)
            a = a * m.a / 255;
        if (!blend) {
            d = put(r, g, b, a);
            return;
        }
        if (a < 255) {
            r = r * a / 255;
            g = g * a / 255;
            b = b * a / 255;
        }
        const Uint32 dr = static_cast<Uint8>(d >> L.r), dg = static_cast<Uint8>(d >> L.g),
                     db = static_cast<Uint8>(d >> L.b);
        const Uint32 da = L.aMask ? static_cast<Uint8>(d >> L.a) : 0;
        d = put(r + (255 - a) * dr / 255, g + (255 - a) * dg / 255, b + (255 - a) * db / 255,
                a + (255 - a) * da / 255);
    });
}

void SurfaceBlit::RunLength(const Source& src, SDL_Surface& dst, int x, int y, const SDL_Rect& clip,
                            std::uint8_t alpha) {
    Cut c;
    if (!CutTo(src, dst, x, y, clip, c))
        return;
    const Layout L = LayoutOf(*dst.format);
    const Uint32 opaque = L.aMask ? Uint32{255} << L.a : 0;
    // The run-length blit's own blend works on red and blue together, and only on
    // screens whose colours fill the low three bytes (ARGB or XRGB).
    std::uint8_t scaled[256];
    for (int a = 0; a < 256; ++a)
        scaled[a] =
            alpha == 255 ? static_cast<std::uint8_t>(a) : ScaleAlpha(static_cast<std::uint8_t>(a), alpha);
    EachRow(src, dst, c, [&](Color32 s, Uint32& d) {
        const Uint32 a = scaled[s.a];
        if (a == 0)
            return;
        const Uint32 sp = Uint32{s.r} << L.r | Uint32{s.g} << L.g | Uint32{s.b} << L.b;
        if (a == 255) {
            d = sp | opaque;
            return;
        }
        Uint32 s1 = sp & 0xff00ff, d1 = d & 0xff00ff;
        d1 = (d1 + ((s1 - d1) * a >> 8)) & 0xff00ff;
        const Uint32 s2 = sp & 0xff00, d2 = d & 0xff00;
        d = d1 | ((d2 + ((s2 - d2) * a >> 8)) & 0xff00) | 0xff000000;
    });
}

} // namespace rt
