#include "Runtime/UI/UIPainter.h"

#include <SDL.h>

#include <cmath>

namespace rt {

namespace {

Uint8 ToByte(float v) {
    return static_cast<Uint8>(RoundToInt(Clamp01(v) * 255.0f));
}

SDL_Color ToSdl(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// Only scale and translation, neither axis mirrored: SDL's rect calls can draw it.
bool AxisAligned(const Affine2& m) {
    return std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f && m.a > 0 && m.d > 0;
}

} // namespace

UIPainter::UIPainter(SDL_Renderer& renderer, TextRenderer& text, int screenHeight)
    : renderer_(renderer), text_(text), screenHeight_(screenHeight) {}

void UIPainter::FillRect(const Affine2& toScreen, const Rect& rect, Color color) {
    if (color.a <= 0 || rect.width <= 0 || rect.height <= 0) return;
    if (AxisAligned(toScreen)) {
        Vec2 lo = ToRenderer(toScreen.Apply({rect.x, rect.yMax()}));
        Vec2 hi = ToRenderer(toScreen.Apply({rect.xMax(), rect.y}));
        SDL_FRect r{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        SDL_Color c = ToSdl(color);
        SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(&renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(&renderer_, &r);
        return;
    }
    Quad(nullptr, {}, {1, 1}, toScreen, rect, color);
}

void UIPainter::DrawTexture(SDL_Texture* texture, const Rect& source, const Affine2& toScreen,
                            const Rect& rect, Color color) {
    if (!texture || color.a <= 0 || rect.width <= 0 || rect.height <= 0 || source.width <= 0 ||
        source.height <= 0)
        return;
    SDL_Color c = ToSdl(color);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (AxisAligned(toScreen)) {
        Vec2 lo = ToRenderer(toScreen.Apply({rect.x, rect.yMax()}));
        Vec2 hi = ToRenderer(toScreen.Apply({rect.xMax(), rect.y}));
        SDL_FRect dst{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        SDL_Rect src{static_cast<int>(source.x), static_cast<int>(source.y), static_cast<int>(source.width),
                     static_cast<int>(source.height)};
        SDL_RenderCopyF(&renderer_, texture, &src, &dst);
        return;
    }
    int w = 1, h = 1;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    Quad(texture, source, {static_cast<float>(w), static_cast<float>(h)}, toScreen, rect, color);
}

void UIPainter::Quad(SDL_Texture* texture, const Rect& source, Vec2 textureSize, const Affine2& toScreen,
                     const Rect& rect, Color color) {
    SDL_Color c = ToSdl(color);
    // Corners in element space counter-clockwise from bottom-left; texture v runs down.
    const Vec2 local[4] = {
        {rect.x, rect.y}, {rect.xMax(), rect.y}, {rect.xMax(), rect.yMax()}, {rect.x, rect.yMax()}};
    float u0 = source.x / textureSize.x, u1 = source.xMax() / textureSize.x;
    float v0 = source.y / textureSize.y, v1 = source.yMax() / textureSize.y;
    const SDL_FPoint uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 p = ToRenderer(toScreen.Apply(local[i]));
        v[i].position = {p.x, p.y};
        v[i].color = c;
        v[i].tex_coord = uv[i];
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    if (!texture) SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(&renderer_, texture, v, 4, indices, 6);
}

void UIPainter::DrawSliced(SDL_Texture* texture, const Rect& source, const SliceBorder& border,
                           float borderScale, const Affine2& toScreen, const Rect& rect, Color color,
                           bool fillCenter) {
    if (!texture || border.empty()) {
        DrawTexture(texture, source, toScreen, rect, color);
        return;
    }
    // Corners shrink together when the rect is smaller than the two borders.
    float l = border.left * borderScale, r = border.right * borderScale;
    float b = border.bottom * borderScale, t = border.top * borderScale;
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
    // Columns and rows in element space (y up) and texture space (y down).
    const float xs[4] = {rect.x, rect.x + l, rect.xMax() - r, rect.xMax()};
    const float ys[4] = {rect.y, rect.y + b, rect.yMax() - t, rect.yMax()};
    const float us[4] = {source.x, source.x + border.left, source.xMax() - border.right, source.xMax()};
    const float vs[4] = {source.yMax(), source.yMax() - border.bottom, source.y + border.top, source.y};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            Rect dst{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            Rect src{us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]};
            if (dst.width > 0 && dst.height > 0 && src.width > 0 && src.height > 0)
                DrawTexture(texture, src, toScreen, dst, color);
        }
    }
}

} // namespace rt
