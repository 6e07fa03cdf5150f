/*
 * Builds a white sprite whose alpha forms a ring round a picture's silhouette. Make copies the
 * picture's alpha into a padded grid, marks the pixels more than half opaque, and has
 * DistanceToShape turn the marks into distances. Each pixel's strength then follows from its
 * distance and, for spikes, its angle round the silhouette's box.
 */
#include "Script/SizeCueOutline.h"

#include "Runtime/Render/Sprite.h"
#include "Runtime/Render/Texture.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace game {

namespace {

// Finite rather than infinity, so that cross can subtract two of them without producing NaN.
constexpr double kFar = 1e20;

// The squared distance along one line to the nearest zero of f (0 inside, kFar
// outside): the lower envelope of parabolas, linear in n.
void DistanceAlong(const std::vector<double>& f, std::vector<double>& out, std::vector<int>& v,
                   std::vector<double>& z) {
    const int n = static_cast<int>(f.size());
    int k = 0;
    v[0] = 0;
    z[0] = -kFar;
    z[1] = kFar;
    // Values stay within ±kFar / 2, so the sentinels at ±kFar hold the loop inside.
    auto cross = [&f](int q, int p) {
        return ((f[q] + double(q) * q) - (f[p] + double(p) * p)) / (2.0 * (q - p));
    };
    // v holds the positions whose parabolas are lowest somewhere, z the borders between them. A
    // parabola that the new one undercuts from its own start onwards is dropped. For f = {kFar, 0,
    // kFar} the borders are -5e19 and 5e19, position 1 rules between them, and out becomes {1, 0,
    // 1}.
    for (int q = 1; q < n; ++q) {
        double s = cross(q, v[k]);
        while (s <= z[k]) {
            --k;
            s = cross(q, v[k]);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = kFar;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q)
            ++k;
        const double d = q - v[k];
        out[q] = d * d + f[v[k]];
    }
}

// The distance of every pixel to the nearest one inside the silhouette.
std::vector<float> DistanceToShape(const std::vector<bool>& inside, int w, int h) {
    std::vector<double> grid(inside.size());
    for (std::size_t i = 0; i < inside.size(); ++i)
        grid[i] = inside[i] ? 0 : kFar;
    const int longest = std::max(w, h);
    std::vector<double> line, out(longest);
    std::vector<int> v(longest);
    std::vector<double> z(longest + 1);
    // Squared distances add across the axes, so columns go first and rows build on them: 4 down
    // gives 16, 3 across makes it 25, and the root taken at the end is 5.
    for (int x = 0; x < w; ++x) {
        line.resize(h);
        out.resize(h);
        for (int y = 0; y < h; ++y)
            line[y] = grid[static_cast<std::size_t>(y) * w + x];
        DistanceAlong(line, out, v, z);
        for (int y = 0; y < h; ++y)
            grid[static_cast<std::size_t>(y) * w + x] = out[y];
    }
    for (int y = 0; y < h; ++y) {
        line.assign(grid.begin() + static_cast<std::ptrdiff_t>(y) * w,
                    grid.begin() + static_cast<std::ptrdiff_t>(y + 1) * w);
        out.resize(w);
        DistanceAlong(line, out, v, z);
        for (int x = 0; x < w; ++x)
            grid[static_cast<std::size_t>(y) * w + x] = out[x];
    }
    std::vector<float> distance(grid.size());
    for (std::size_t i = 0; i < grid.size(); ++i)
        distance[i] = static_cast<float>(std::sqrt(grid[i]));
    return distance;
}

} // namespace

std::string SizeCueOutline::NameFor(const std::string& picture, Shape shape) {
    return picture + (shape == Shape::Spiked ? "_cue_spiked" : "_cue_soft");
}

std::shared_ptr<rt::Sprite> SizeCueOutline::Make(const rt::Sprite& picture, int thickness, Shape shape) {
    const std::shared_ptr<rt::Texture>& texture = picture.texture();
    if (!texture || thickness < 1)
        return nullptr;
    const rt::RectInt r = picture.pixelRect();
    if (r.width < 1 || r.height < 1)
        return nullptr;
    const float t = static_cast<float>(thickness);
    const float reach = t * (shape == Shape::Spiked ? kSpikeReach : kSoftReach);
    // Thickness 2 gives spikes a reach of 8 and a pad of 9; the spare pixel holds the half-pixel
    // soft edge beyond a tip.
    const int pad = static_cast<int>(std::ceil(reach)) + 1;
    const int w = r.width + 2 * pad, h = r.height + 2 * pad;
    std::vector<float> alpha(static_cast<std::size_t>(w) * h, 0.0f);
    std::vector<bool> inside(alpha.size(), false);
    auto at = [w](int x, int y) { return static_cast<std::size_t>(y) * w + x; };
    // The silhouette's box, to spread the spikes evenly round a long fish.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            const float a = texture->GetPixel32(r.x + x, r.y + y).a / 255.0f;
            alpha[at(x + pad, y + pad)] = a;
            if (a > 0.5f) {
                inside[at(x + pad, y + pad)] = true;
                x0 = std::min(x0, x + pad), y0 = std::min(y0, y + pad);
                x1 = std::max(x1, x + pad), y1 = std::max(y1, y + pad);
            }
        }
    // x1 is still -1 when no pixel was more than half opaque; the distances below need at least
    // one.
    if (x1 < 0)
        return nullptr;
    const std::vector<float> distance = DistanceToShape(inside, w, h);
    const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    const float ax = std::max(1.0f, (x1 - x0) * 0.5f + t), ay = std::max(1.0f, (y1 - y0) * 0.5f + t);
    // Teeth about as wide at the base as they are tall, round the ellipse's length.
    const float spike = reach - t;
    const float around =
        std::numbers::pi_v<float> * (3 * (ax + ay) - std::sqrt((3 * ax + ay) * (ax + 3 * ay)));
    // A whole number of teeth lets the saw join where the angle wraps from pi to -pi. With
    // thickness 2 and both half-axes 30, the length is about 188.5 and a tooth 7.8 wide, which
    // rounds to 24 teeth.
    const float teeth = std::max(8.0f, std::round(around / std::max(1.0f, 1.3f * spike)));

    std::vector<rt::Color32> pixels(alpha.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = at(x, y);
            const float d = distance[i];
            float a = 0;
            // At thickness 2 the spiked edge lies 2 pixels out between teeth and 8 at a tip, with
            // a one-pixel ramp across it. The soft glow is full up to 1 pixel, half at 2.5 and
            // gone at 4.
            if (shape == Shape::Spiked) {
                const float angle = std::atan2((y + 0.5f - cy) / ay, (x + 0.5f - cx) / ax);
                const float u = teeth * (angle / (2 * std::numbers::pi_v<float>)+0.5f);
                const float tip = 1 - std::fabs(2 * (u - std::floor(u)) - 1); // 0 between teeth, 1 at a tip
                a = std::clamp(t + spike * tip - d + 0.5f, 0.0f, 1.0f);
            } else {
                // Full near the fish, fading out to a rounded edge.
                a = std::clamp((reach - d) / (reach - 0.5f * t), 0.0f, 1.0f);
            }
            // Taking off the picture's own alpha keeps the ring out from under it, yet fills
            // half-transparent edges: 0.4 there leaves up to 0.6.
            const float ring = std::clamp(a - alpha[i], 0.0f, 1.0f);
            pixels[i] = rt::Color32{255, 255, 255, rt::Color32::ToByte(ring)};
        }
    const std::string name = NameFor(picture.name(), shape);
    auto ringTexture = rt::Texture::FromPixels(w, h, std::move(pixels), name);
    if (!ringTexture)
        return nullptr;
    // Keeps the pivot on the same picture pixel: 0.2 of a width of 100 with a pad of 9 becomes 29
    // / 118.
    const rt::Vec2 pivot{(picture.pivot().x * r.width + pad) / w, (picture.pivot().y * r.height + pad) / h};
    return rt::Sprite::Create(ringTexture, rt::Rect{0, 0, static_cast<float>(w), static_cast<float>(h)},
                              pivot, picture.pixelsPerUnit(), name);
}

} // namespace game
