/*
 * Builds a sprite holding only the rim around another sprite's shape. The source's alpha is copied
 * onto a grid padded on each side, spread outwards from its edge pixels, and the original alpha is
 * then subtracted. What remains becomes the alpha of a white texture, cut into a sprite with the
 * source's density.
 */
#include "Runtime/Render/SpriteOutline.h"

#include "Runtime/Render/Sprite.h"
#include "Runtime/Render/Texture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rt {

std::shared_ptr<Sprite> SpriteOutline::Make(const Sprite& source, int thickness) {
    const std::shared_ptr<Texture>& texture = source.texture();
    if (!texture || thickness < 1)
        return nullptr;
    const RectInt r = source.pixelRect();
    // Rounding can leave a very narrow sprite with no whole pixels.
    if (r.width < 1 || r.height < 1)
        return nullptr;
    const int t = thickness;
    const int w = r.width + 2 * t, h = r.height + 2 * t;
    // The source's alpha on the padded grid.
    std::vector<float> alpha(static_cast<std::size_t>(w) * h, 0.0f);
    auto at = [w](int x, int y) { return static_cast<std::size_t>(y) * w + x; };
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
            alpha[at(x + t, y + t)] = texture->GetPixel32(r.x + x, r.y + y).a / 255.0f;
    // Grow it by stamping a disc on every edge pixel: only the rim can reach outside.
    std::vector<float> grown = alpha;
    // Offsets within distance t of the centre. For t = 1 these are the centre and its four direct
    // neighbours.
    std::vector<std::pair<int, int>> disc;
    for (int dy = -t; dy <= t; ++dy)
        for (int dx = -t; dx <= t; ++dx)
            if (dx * dx + dy * dy <= t * t)
                disc.emplace_back(dx, dy);
    // Only the unpadded area is visited. As t is at least 1, the neighbour reads stay on the grid,
    // and the farthest stamp, x = t + r.width - 1 + t, is the last column, w - 1.
    for (int y = t; y < t + r.height; ++y)
        for (int x = t; x < t + r.width; ++x) {
            const float a = alpha[at(x, y)];
            if (a <= 0.02f)
                continue;
            // Pixels on the picture's border meet the zero padding, so they count as edges even
            // when the picture is fully opaque.
            const bool edge = alpha[at(x - 1, y)] < 0.98f || alpha[at(x + 1, y)] < 0.98f ||
                              alpha[at(x, y - 1)] < 0.98f || alpha[at(x, y + 1)] < 0.98f;
            if (!edge)
                continue;
            for (auto [dx, dy] : disc) {
                float& g = grown[at(x + dx, y + dy)];
                g = std::max(g, a);
            }
        }
    std::vector<Color32> pixels(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // Beside an opaque edge an empty pixel gives 1 - 0 = 1, while a soft pixel of 0.4 gives
        // 0.6, so the ring fills in behind smooth edges.
        const float ring = std::clamp(grown[i] - alpha[i], 0.0f, 1.0f);
        pixels[i] = Color32{255, 255, 255, Color32::ToByte(ring)};
    }
    auto outline = Texture::FromPixels(w, h, std::move(pixels), source.name() + "_outline");
    if (!outline)
        return nullptr;
    // Shifts the pivot by the padding and rescales it. For a width of 10, t = 2 and pivot 0, it is
    // 2 / 14, which is the source's left edge in the wider picture.
    const Vec2 pivot{(source.pivot().x * r.width + t) / w, (source.pivot().y * r.height + t) / h};
    return Sprite::Create(outline, Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}, pivot,
                          source.pixelsPerUnit(), source.name() + "_outline");
}

} // namespace rt
