#include "Runtime/UI/UIPainter.h"

#include "Runtime/Render/RenderTexture.h"
#include "Runtime/Render/SurfaceBlit.h"
#include "Runtime/Render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

SDL_Color ToSdl(Color c) {
    Color32 b = Color32::From(c);
    return {b.r, b.g, b.b, b.a};
}

// Only scale and translation, neither axis mirrored: SDL's rect calls can draw it.
bool AxisAligned(const Affine2& m) {
    return std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f && m.a > 0 && m.d > 0;
}

// The source spans (begin, end) of a nine-slice picture's three columns or rows.
// Borders that meet or overlap leave no middle to stretch: they are scaled down to
// fit the picture, and the middle reads the one texture pixel at their seam, so a
// rect longer than its borders is still filled from what the picture has.
struct SliceSpans {
    float begin[3], end[3];
};

// With length 10 and borders 8 and 8, k is 0.625 and both become 5; the middle, 5 to 5, is empty
// and is widened to the pixel 5 to 6.
SliceSpans SliceSource(float start, float length, float lowBorder, float highBorder) {
    float lo = std::max(lowBorder, 0.0f), hi = std::max(highBorder, 0.0f);
    if (lo + hi > length && lo + hi > 0) {
        const float k = length / (lo + hi);
        lo *= k;
        hi *= k;
    }
    SliceSpans s{{start, start + lo, start + length - hi}, {start + lo, start + length - hi, start + length}};
    if (s.end[1] - s.begin[1] < 1 && length >= 1) {
        // The length test above keeps the clamp's bounds in order. With borders 10 and 0 on length
        // 10 the seam would be 10, past the picture; the clamp makes it 9.
        const float seam = std::clamp(std::floor(start + lo), start, start + length - 1);
        s.begin[1] = seam;
        s.end[1] = seam + 1;
    }
    return s;
}

} // namespace

UIPainter::UIPainter(SDL_Renderer& renderer, TextRenderer& text, int screenHeight, SDL_Surface* screen)
    : renderer_(renderer), text_(text), screenHeight_(screenHeight) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(&renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    screen_ = software_ && screen && SurfaceBlit::Supports(*screen->format) ? screen : nullptr;
}

void UIPainter::FillRect(const Affine2& toScreen, const Rect& rect, Color color) {
    if (color.a <= 0 || rect.width <= 0 || rect.height <= 0)
        return;
    if (!AxisAligned(toScreen)) {
        // No texture is read here; the size of 1 by 1 just keeps Geometry's uv divisions from
        // dividing by zero.
        Geometry(nullptr, {1, 1}, {}, toScreen, rect, color);
        return;
    }
    // The rect's top-left corner is the smallest one in renderer space: at screen height 600, a
    // top edge at 500 becomes y 100 and a bottom edge at 400 becomes y 200.
    Vec2 lo = ToRenderer(toScreen.Apply({rect.x, rect.yMax()}));
    Vec2 hi = ToRenderer(toScreen.Apply({rect.xMax(), rect.y}));
    SDL_FRect r{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawBlendMode(&renderer_, c.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(&renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(&renderer_, &r);
}

void UIPainter::DrawTexture(Texture& texture, const Rect& source, const Affine2& toScreen, const Rect& rect,
                            Color color) {
    if (color.a <= 0 || rect.width <= 0 || rect.height <= 0 || source.width <= 0 || source.height <= 0)
        return;
    if (FastCopy(texture, source, toScreen, rect, color))
        return;
    SDL_Texture* t = texture.Prepare(renderer_);
    Copy(t, {static_cast<float>(texture.width()), static_cast<float>(texture.height())}, source, toScreen,
         rect, color);
}

void UIPainter::DrawTarget(RenderTexture& target, const Rect& uv, const Affine2& toScreen, const Rect& rect,
                           Color color) {
    if (color.a <= 0 || rect.width <= 0 || rect.height <= 0)
        return;
    Vec2 size{static_cast<float>(target.width()), static_cast<float>(target.height())};
    Rect source{uv.x * size.x, uv.y * size.y, uv.width * size.x, uv.height * size.y};
    Copy(target.Prepare(renderer_), size, source, toScreen, rect, color);
}

bool UIPainter::FastCopy(Texture& texture, const Rect& source, const Affine2& toScreen, const Rect& rect,
                         Color color) {
    if (!software_ || !AxisAligned(toScreen))
        return false;
    Vec2 lo = ToRenderer(toScreen.Apply({rect.x, rect.yMax()}));
    Vec2 hi = ToRenderer(toScreen.Apply({rect.xMax(), rect.y}));
    // Whole-pixel edges: neighbouring slices of a panel meet without gaps.
    const int x0 = RoundToInt(lo.x), y0 = RoundToInt(lo.y);
    ScaledCopyKey key;
    key.source = {RoundToInt(source.x), RoundToInt(source.y), RoundToInt(source.width),
                  RoundToInt(source.height)};
    key.width = RoundToInt(hi.x) - x0;
    key.height = RoundToInt(hi.y) - y0;
    if (key.width < 1 || key.height < 1)
        return true; // less than a pixel: nothing to draw
    SDL_Color c = ToSdl(color);
    if (screen_) {
        // What SDL's copy below does, pixel for pixel, without its per-pixel set-up.
        const Texture::Pixels px = texture.PrepareScaledPixels(renderer_, key);
        if (px.pixels) {
            SDL_RenderFlush(&renderer_); // what the renderer still holds goes first
            const SDL_Rect whole{0, 0, screen_->w, screen_->h};
            SurfaceBlit::Sdl({px.pixels->data(), key.width, key.height}, *screen_, x0, y0, whole,
                             !px.opaque || c.a < 255, {c.r, c.g, c.b, c.a});
            return true;
        }
    }
    SDL_Texture* copy = texture.PrepareScaled(renderer_, key);
    if (!copy)
        return false;
    // The copy is shared with sprites of the same size: tint it for this draw only.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(copy, &mode);
    if (c.a < 255)
        SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(copy, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(copy, c.a);
    SDL_FRect dst{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(key.width),
                  static_cast<float>(key.height)};
    SDL_RenderCopyF(&renderer_, copy, nullptr, &dst);
    SDL_SetTextureColorMod(copy, 255, 255, 255);
    SDL_SetTextureAlphaMod(copy, 255);
    SDL_SetTextureBlendMode(copy, mode);
    return true;
}

void UIPainter::Copy(SDL_Texture* texture, Vec2 textureSize, const Rect& source, const Affine2& toScreen,
                     const Rect& rect, Color color) {
    if (!texture)
        return;
    SDL_Color c = ToSdl(color);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    // Geometry needs this as well: SDL_RenderGeometry uses the texture's blend mode but ignores
    // its colour and alpha mods, taking the tint from the vertices.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (!AxisAligned(toScreen)) {
        Geometry(texture, textureSize, source, toScreen, rect, color);
        return;
    }
    Vec2 lo = ToRenderer(toScreen.Apply({rect.x, rect.yMax()}));
    Vec2 hi = ToRenderer(toScreen.Apply({rect.xMax(), rect.y}));
    SDL_FRect dst{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    // Texture rows run top down in SDL.
    SDL_Rect src{RoundToInt(source.x), RoundToInt(textureSize.y - source.yMax()), RoundToInt(source.width),
                 RoundToInt(source.height)};
    // dst may lie between pixels while src is whole. Rows 0 to 16 from the bottom of a
    // 64-pixel-high picture are SDL rows 48 to 64.
    SDL_RenderCopyF(&renderer_, texture, &src, &dst);
}

void UIPainter::Geometry(SDL_Texture* texture, Vec2 textureSize, const Rect& source, const Affine2& toScreen,
                         const Rect& rect, Color color) {
    SDL_Color c = ToSdl(color);
    // Corners counter-clockwise from bottom-left, in element space and in texture
    // space (whose v runs down).
    const Vec2 local[4] = {
        {rect.x, rect.y}, {rect.xMax(), rect.y}, {rect.xMax(), rect.yMax()}, {rect.x, rect.yMax()}};
    float u0 = source.x / textureSize.x, u1 = source.xMax() / textureSize.x;
    // v is flipped: at texture height 64, a source from y 16 to 32 gives v0 0.75 and v1 0.5.
    float v0 = 1 - source.y / textureSize.y, v1 = 1 - source.yMax() / textureSize.y;
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 p = ToRenderer(toScreen.Apply(local[i]));
        v[i].position = {p.x, p.y};
        v[i].color = c;
        v[i].tex_coord = uv[i];
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    // Without a texture SDL blends by the renderer's draw mode, which an earlier opaque FillRect
    // may have left at none.
    if (!texture)
        SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(&renderer_, texture, v, 4, indices, 6);
}

void UIPainter::DrawSliced(Texture& texture, const Rect& source, const SliceBorder& border, float borderScale,
                           const Affine2& toScreen, const Rect& rect, Color color, bool fillCenter) {
    if (border.empty()) {
        DrawTexture(texture, source, toScreen, rect, color);
        return;
    }
    // Corners shrink together when the rect is smaller than the two borders.
    float l = border.left * borderScale, r = border.right * borderScale;
    float b = border.bottom * borderScale, t = border.top * borderScale;
    // Borders of 20 and 30 on a width of 25 give k 0.5, so 10 and 15 meet and the middle column is
    // empty.
    if (l + r > rect.width && l + r > 0) {
        float k = rect.width / (l + r);
        l *= k;
        r *= k;
    }
    if (b + t > rect.height && b + t > 0) {
        float k = rect.height / (b + t);
        b *= k;
        t *= k;
    }
    // Columns and rows, bottom-left origin in both element and texture space.
    const float xs[4] = {rect.x, rect.x + l, rect.xMax() - r, rect.xMax()};
    const float ys[4] = {rect.y, rect.y + b, rect.yMax() - t, rect.yMax()};
    // Takes the borders unscaled, as texture pixels: an 8-pixel border at borderScale 2 reads 8
    // pixels and draws 16 units.
    const SliceSpans us = SliceSource(source.x, source.width, border.left, border.right);
    const SliceSpans vs = SliceSource(source.y, source.height, border.bottom, border.top);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter)
                continue;
            Rect dst{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            Rect src{us.begin[col], vs.begin[row], us.end[col] - us.begin[col], vs.end[row] - vs.begin[row]};
            // A border of 0 leaves an empty column or row, which is skipped.
            if (dst.width > 0 && dst.height > 0 && src.width > 0 && src.height > 0)
                DrawTexture(texture, src, toScreen, dst, color);
        }
    }
}

} // namespace rt
