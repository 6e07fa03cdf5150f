#include "Runtime/Render/SurfaceBlit.h"

#include "Runtime/Render/AlphaRuns.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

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

namespace {

// Every copy's alpha scaled by every blit's alpha, worked out once: a blit of a
// small sprite would otherwise spend as long on its own table as on its pixels.
const std::uint8_t* ScaledAlphas(std::uint8_t alpha) {
    using Table = std::array<std::array<std::uint8_t, 256>, 256>;
    static const std::unique_ptr<Table> table = [] {
        auto t = std::make_unique<Table>();
        for (int tint = 0; tint < 256; ++tint)
            for (int a = 0; a < 256; ++a)
                (*t)[tint][a] = tint == 255 ? static_cast<std::uint8_t>(a)
                                            : SurfaceBlit::ScaleAlpha(static_cast<std::uint8_t>(a),
                                                                      static_cast<std::uint8_t>(tint));
        return t;
    }();
    return (*table)[alpha].data();
}

// A copy pixel in the screen's layout. Green is always the second byte, red and
// blue the first and third (see Supports).
inline Uint32 ScreenRgb(Uint32 v, int rShift, int bShift) {
    return (v & 0xff) << rShift | (v & 0xff00) | ((v >> 16) & 0xff) << bShift;
}

inline Uint32 Load(const Color32* p) {
    Uint32 v;
    std::memcpy(&v, p, 4);
    if constexpr (SDL_BYTEORDER == SDL_BIG_ENDIAN)
        v = SDL_Swap32(v);
    return v;
}

// SDL's blend of one pixel at alpha a (1..254), red and blue worked on together.
inline Uint32 BlendPixel(Uint32 sp, Uint32 dv, Uint32 a) {
    const Uint32 s1 = sp & 0xff00ff, d1 = dv & 0xff00ff;
    const Uint32 s2 = sp & 0xff00, d2 = dv & 0xff00;
    return ((d1 + ((s1 - d1) * a >> 8)) & 0xff00ff) | ((d2 + ((s2 - d2) * a >> 8)) & 0xff00) | 0xff000000;
}

// A run of wholly opaque copy pixels: one alpha for all of them, so they are
// blended several at a time (with AVX2 where the processor has it).
#if defined(__GNUC__) && defined(__x86_64__) && defined(__linux__)
__attribute__((target_clones("avx2", "default")))
#endif
void BlendOpaqueRun(const Color32* s, Uint32* d, int n, Uint32 a, int rShift, int bShift, Uint32 opaque) {
    if (a == 0)
        return;
    if (a == 255) {
        for (int i = 0; i < n; ++i)
            d[i] = ScreenRgb(Load(s + i), rShift, bShift) | opaque;
        return;
    }
    int i = 0;
#if defined(__GNUC__)
    // Eight pixels a step, the same integers as BlendPixel: (s - d) * a is s * a - d * a
    // modulo 2^32, and with every channel below 256 each product fits 16 bits, so
    // 16-bit lanes make them without the 32-bit multiply older vector units lack.
    using U32x8 = Uint32 __attribute__((vector_size(32)));
    using U16x16 = std::uint16_t __attribute__((vector_size(32)));
    // By reference: a 32-byte vector passed by value has a different ABI with and
    // without AVX.
    const auto a16 = static_cast<std::uint16_t>(a);
    auto times = [a16](const U32x8& v, U32x8& out) {
        U16x16 h;
        std::memcpy(&h, &v, sizeof h);
        h *= a16;
        std::memcpy(&out, &h, sizeof out);
    };
    for (; i + 8 <= n; i += 8) {
        U32x8 v, dv;
        for (int k = 0; k < 8; ++k)
            v[k] = Load(s + i + k);
        std::memcpy(&dv, d + i, sizeof dv);
        const U32x8 sp = (v & 0xff) << rShift | (v & 0xff00) | ((v >> 16) & 0xff) << bShift;
        const U32x8 s1 = sp & 0xff00ff, d1 = dv & 0xff00ff;
        const U32x8 s2 = (sp >> 8) & 0xff, d2 = (dv >> 8) & 0xff;
        U32x8 ts1, td1, ts2, td2;
        times(s1, ts1);
        times(d1, td1);
        times(s2, ts2);
        times(d2, td2);
        const U32x8 rb = (d1 + ((ts1 - td1) >> 8)) & 0xff00ff;
        const U32x8 g = ((dv & 0xff00) + (ts2 - td2)) & 0xff00;
        const U32x8 out = rb | g | 0xff000000u;
        std::memcpy(d + i, &out, sizeof out);
    }
#endif
    for (; i < n; ++i)
        d[i] = BlendPixel(ScreenRgb(Load(s + i), rShift, bShift), d[i], a);
}

} // namespace

void SurfaceBlit::RunLength(const Source& src, SDL_Surface& dst, int x, int y, const SDL_Rect& clip,
                            std::uint8_t alpha, const AlphaRuns* runs) {
    Cut c;
    if (!CutTo(src, dst, x, y, clip, c))
        return;
    const Layout L = LayoutOf(*dst.format);
    const Uint32 opaque = L.aMask ? Uint32{255} << L.a : 0;
    // The run-length blit's own blend works on red and blue together, and only on
    // screens whose colours fill the low three bytes (ARGB or XRGB).
    const std::uint8_t* scaled = ScaledAlphas(alpha);
    auto blend = [&](Color32 s, Uint32& d) {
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
    };
    if (!runs || runs->empty()) {
        EachRow(src, dst, c, blend);
        return;
    }
    // Only the painted runs, each cut to the columns that land.
    auto* base = static_cast<Uint8*>(dst.pixels);
    const int x0 = c.sx, x1 = c.sx + c.w;
    const Uint32 runAlpha = scaled[255];
    for (int row = 0; row < c.h; ++row) {
        const Color32* s = src.pixels + static_cast<std::size_t>(c.sy + row) * src.width;
        // d[i] is the screen pixel under source column x0 + i.
        auto* d =
            reinterpret_cast<Uint32*>(base + static_cast<std::ptrdiff_t>(c.dy + row) * dst.pitch) + c.dx;
        for (const AlphaRuns::Run& run : runs->Row(c.sy + row)) {
            const int b = std::max(run.begin, x0), e = std::min(run.end, x1);
            if (run.begin >= x1)
                break;
            if (e <= b)
                continue;
            if (run.opaque) {
                BlendOpaqueRun(s + b, d + (b - x0), e - b, runAlpha, L.r, L.b, opaque);
                continue;
            }
            for (int i = b; i < e; ++i)
                blend(s[i], d[i - x0]);
        }
    }
}

} // namespace rt
