#pragma once
// Generated pictures of the scenes: backgrounds, hearts, bullets, panels, buttons.
#include "Runtime/Render/PixelImage.h"

#include <cstdint>

namespace rt {
class ShapePainter;
} // namespace rt

namespace game::art {

struct SeaPalette {
    rt::Color surface{0.22f, 0.62f, 0.82f};
    rt::Color deep{0.03f, 0.16f, 0.36f};
    rt::Color sand{0.86f, 0.76f, 0.52f};
    rt::Color weed{0.15f, 0.6f, 0.35f};
    rt::Color rock{0.32f, 0.34f, 0.42f};
};

SeaPalette ReefPalette();   // bright shallow water
SeaPalette KelpPalette();   // greener, deeper
SeaPalette TrenchPalette(); // dark blue-violet
SeaPalette BellyPalette();  // the inside of the big fish
SeaPalette LagoonPalette(); // bright turquoise over warm sand, coral weed: the menus

// The share of a sea picture's height, from its top, that holds only open water: the
// tallest weed ends about half-way down.
inline constexpr float kSeaOpenWater = 0.45f;

// Every shape of a sea background width x height, in order: the painter may hold a
// band of its rows (the picture is large, and painted in bands side by side).
void PaintSea(rt::ShapePainter& painter, int width, int height, const SeaPalette& palette,
              std::uint32_t seed);
rt::PixelImage DrawHeart(int size, bool hollow);
rt::PixelImage DrawBullet(int size);
rt::PixelImage DrawPanel(int width, int height, rt::Color fill, rt::Color border, float radius);
rt::PixelImage DrawButton(int width, int height, rt::Color fill);
rt::PixelImage DrawDisc(int size, rt::Color fill, rt::Color rim);
rt::PixelImage DrawBubble(int size);
// A soft, pale chevron pointing down: the mark over the player's own fish.
rt::PixelImage DrawPlayerMarker(int width, int height);
rt::PixelImage DrawStarBadge(int size);
// A level's star: gold when earned, an empty dark slot of the same shape when not.
rt::PixelImage DrawStar(int size, bool earned);
rt::PixelImage DrawLock(int size);
// A round glass button with two pale bars: the touch HUD's pause.
rt::PixelImage DrawPauseIcon(int size);

} // namespace game::art
