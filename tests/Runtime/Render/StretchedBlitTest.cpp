// A stretched picture reaching past the target's edges, drawn only where it is in
// view, must give the software renderer's own pixels for the whole stretched draw:
// enlarged and shrunk, past each edge, inside a viewport, tinted and see-through.
#include "Runtime/Render/StretchedBlit.h"
#include "Runtime/Render/Texture.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

using rt::Color32;

struct Case {
    const char* what;
    rt::RectInt source; // rows bottom up, as the texture keeps them
    SDL_FRect dest;
    SDL_Rect viewport; // w 0: the whole target
    Color32 tint;
};

const Case kCases[] = {
    {"enlarged past the top left",
     {0, 0, 23, 17},
     {-31.6f, -12.2f, 80, 61},
     {0, 0, 0, 0},
     {255, 255, 255, 255}},
    {"enlarged past the bottom right",
     {0, 0, 23, 17},
     {9.3f, 14.8f, 71, 49},
     {0, 0, 0, 0},
     {255, 255, 255, 255}},
    {"a part, enlarged past every edge",
     {4, 3, 11, 9},
     {-20.5f, -17.5f, 97, 83},
     {0, 0, 0, 0},
     {255, 255, 255, 255}},
    {"shrunk past the left", {0, 0, 23, 17}, {-6.9f, 5, 15, 11}, {0, 0, 0, 0}, {255, 255, 255, 255}},
    {"inside a viewport", {0, 0, 23, 17}, {-13.2f, -9.7f, 77, 58}, {6, 4, 25, 19}, {255, 255, 255, 255}},
    {"tinted and see-through", {2, 1, 19, 14}, {-8.4f, -3.1f, 66, 52}, {0, 0, 0, 0}, {200, 120, 255, 140}},
};

std::vector<Uint32> Drawn(const rt::Texture& texture, const Case& c, bool stretched) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 41, 33, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* p = static_cast<Uint32*>(target->pixels);
    for (int i = 0; i < target->w * target->h; ++i)
        p[i] = 0xff000000u | static_cast<Uint32>(i * 2654435761u >> 8);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    if (c.viewport.w > 0)
        SDL_RenderSetViewport(r, &c.viewport);
    if (stretched) {
        EXPECT_TRUE(rt::StretchedBlit::Draw(*r, texture, c.source, c.dest, c.tint));
    } else {
        // The whole picture as the renderer's texture, stretched by SDL.
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                           texture.width(), texture.height());
        std::vector<Color32> rows(texture.pixels32().size());
        for (int y = 0; y < texture.height(); ++y)
            std::memcpy(
                &rows[static_cast<std::size_t>(y * texture.width())],
                &texture.pixels32()[static_cast<std::size_t>((texture.height() - 1 - y) * texture.width())],
                static_cast<std::size_t>(texture.width()) * 4);
        SDL_UpdateTexture(t, nullptr, rows.data(), texture.width() * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        SDL_SetTextureColorMod(t, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(t, c.tint.a);
        const SDL_Rect src{c.source.x, texture.height() - c.source.y - c.source.height, c.source.width,
                           c.source.height};
        SDL_RenderCopyF(r, t, &src, &c.dest);
        SDL_DestroyTexture(t);
    }
    SDL_RenderFlush(r);
    std::vector<Uint32> out(p, p + target->w * target->h);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    return out;
}

TEST(StretchedBlitTest, GivesTheSoftwareRenderersPixelsForTheWholeStretch) {
    std::mt19937 rng(11);
    std::vector<Color32> px(23 * 17);
    for (auto& c : px) {
        const unsigned v = rng();
        const unsigned pick = (v >> 24) % 3;
        c = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
             static_cast<std::uint8_t>(v >> 16),
             static_cast<std::uint8_t>(pick == 0   ? 0
                                       : pick == 1 ? 255
                                                   : v >> 24)};
    }
    auto texture = rt::Texture::FromPixels(23, 17, px, "stretched");
    ASSERT_TRUE(texture);
    for (const Case& c : kCases)
        EXPECT_EQ(Drawn(*texture, c, true), Drawn(*texture, c, false)) << c.what;
}

TEST(StretchedBlitTest, LeavesDrawsInsideTheTargetOrUnstretchedToSdl) {
    const SDL_Rect bounds{0, 0, 40, 30};
    EXPECT_FALSE(rt::StretchedBlit::Applies({0, 0, 10, 10}, {5, 5, 30, 20}, bounds));   // inside
    EXPECT_FALSE(rt::StretchedBlit::Applies({0, 0, 10, 10}, {-5, -5, 10, 10}, bounds)); // same size
    EXPECT_TRUE(rt::StretchedBlit::Applies({0, 0, 10, 10}, {-5, 5, 30, 20}, bounds));
    EXPECT_TRUE(rt::StretchedBlit::Applies({0, 0, 10, 10}, {15, 5, 30, 20}, bounds));
}

} // namespace
