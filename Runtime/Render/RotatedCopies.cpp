/*
 * Keeps turned copies of already scaled pictures as SDL surfaces, so a repeated draw at the same
 * angle step finds its picture ready. StepsFor fixes how finely a turn is divided, and Get looks
 * up the copy for one step or makes it by sampling the scaled pixels. Has and Get build the same
 * key, so Has can tell a caller whether Get needs the pixels at all. The map owns each surface:
 * pixels_ tracks their total area and useClock_ orders them by last use, which together decide
 * what is evicted.
 */
#include "Runtime/Render/RotatedCopies.h"

#include "Runtime/Core/Math.h"
#include "Runtime/Render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace rt {

// For 100 x 100, r is about 70.7 and 64 steps give 3.47 pixels; doubling reaches 0.43 at 512.
// Beyond a radius of about 1303 pixels the cap of 8192 decides instead.
int RotatedCopies::StepsFor(int width, int height) {
    // A corner r pixels from the centre moves r * pi / steps at most when the angle
    // is rounded to the nearest step: keep that under half a pixel.
    const double r = std::hypot(width, height) / 2;
    int steps = 64;
    while (steps < 8192 && r * kPi / steps > 0.5)
        steps *= 2;
    return steps;
}

std::size_t RotatedCopies::Hash::operator()(const Key& k) const {
    // 64-bit arithmetic also where long and size_t have 32 bits (wasm32).
    using I = std::int64_t;
    std::uint64_t h = 1469598103934665603ull;
    for (I v : {I{k.sx}, I{k.sy}, I{k.sw}, I{k.sh}, I{k.width}, I{k.height}, I{k.flipX}, I{k.flipY},
                I{k.tint}, I{k.step}, I{k.steps}, I{k.cx16}, I{k.cy16}, I{k.format}})
        h = (h ^ static_cast<std::uint64_t>(v)) * 1099511628211ull;
    return static_cast<std::size_t>(h);
}

// The centre is keyed in sixteenths of a pixel: 10.01 and 10.03 both give 160 and share the copy
// made first. The version stays out of the key, so newer pixels replace an entry rather than sit
// beside it.
RotatedCopies::Key RotatedCopies::MakeKey(const ScaledCopyKey& key, int step, int steps, float cx, float cy,
                                          Uint32 format) {
    const std::uint32_t tint = std::uint32_t{key.tint.r} | std::uint32_t{key.tint.g} << 8 |
                               std::uint32_t{key.tint.b} << 16 | std::uint32_t{key.tint.a} << 24;
    return {key.source.x,
            key.source.y,
            key.source.width,
            key.source.height,
            key.width,
            key.height,
            key.flipX,
            key.flipY,
            tint,
            step,
            steps,
            static_cast<int>(std::lround(cx * 16)),
            static_cast<int>(std::lround(cy * 16)),
            format};
}

// Leaves lastUse alone, so asking does not protect a copy from eviction.
bool RotatedCopies::Has(const ScaledCopyKey& key, int step, int steps, float cx, float cy,
                        std::uint64_t version, Uint32 format) const {
    auto it = copies_.find(MakeKey(key, step, steps, cx, cy, format));
    return it != copies_.end() && it->second.version == version;
}

// The cache keeps ownership of the result, which lasts until its entry is replaced, evicted or
// cleared; a later Get may do that. On a miss, null or wrongly sized pixels give null.
const RotatedCopies::Turned* RotatedCopies::Get(const ScaledCopyKey& key, const std::vector<Color32>* scaled,
                                                int step, int steps, float cx, float cy,
                                                std::uint64_t version, Uint32 format) {
    const Key k = MakeKey(key, step, steps, cx, cy, format);
    ++useClock_;
    if (auto it = copies_.find(k); it != copies_.end() && it->second.version == version) {
        it->second.lastUse = useClock_;
        return &it->second.turned;
    }
    if (!scaled || scaled->size() != static_cast<std::size_t>(key.width) * key.height)
        return nullptr;
    // Clockwise on the screen (y down), as SDL turns a copy.
    const double radians = 2 * kPi * step / steps;
    const double c = std::cos(radians), s = std::sin(radians);
    const double w = key.width, h = key.height;
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (auto [x, y] : {std::pair{0.0, 0.0}, {w, 0.0}, {0.0, h}, {w, h}}) {
        const double ux = x - cx, uy = y - cy;
        const double tx = ux * c - uy * s, ty = ux * s + uy * c;
        minX = std::min(minX, tx);
        maxX = std::max(maxX, tx);
        minY = std::min(minY, ty);
        maxY = std::max(maxY, ty);
    }
    // The box is measured from the turning point, so its negated corner is the pivot. A 10 x 10
    // picture turned 45 degrees about (5, 5) spans -7.07 to 7.07: left is -8, the width 16 and the
    // pivot 8.
    const int left = static_cast<int>(std::floor(minX)), top = static_cast<int>(std::floor(minY));
    const int outW = static_cast<int>(std::ceil(maxX)) - left, outH = static_cast<int>(std::ceil(maxY)) - top;
    if (outW < 1 || outH < 1)
        return nullptr;
    // Removed before the budget check, so the outdated pixels don't push out other copies.
    if (auto old = copies_.find(k); old != copies_.end()) { // older pixels: made again below
        if (old->second.turned.surface) {
            pixels_ -= long{old->second.turned.surface->w} * old->second.turned.surface->h;
            SDL_FreeSurface(old->second.turned.surface);
        }
        copies_.erase(old);
    }
    // A picture larger than the whole budget empties the map and is still stored.
    while (!copies_.empty() && (copies_.size() >= kMaxCopies || pixels_ + long{outW} * outH > kPixelBudget))
        EvictOldest();
    std::vector<Color32> out(static_cast<std::size_t>(outW) * outH, Color32{0, 0, 0, 0});
    for (int y = 0; y < outH; ++y) {
        for (int x = 0; x < outW; ++x) {
            // Back from the turned pixel's centre to the picture, nearest pixel.
            const double ux = left + x + 0.5, uy = top + y + 0.5;
            // The inverse turn, run per output pixel, leaves no holes; pixels that land outside
            // the picture stay transparent.
            const double px = cx + ux * c + uy * s, py = cy - ux * s + uy * c;
            const int ix = static_cast<int>(std::floor(px)), iy = static_cast<int>(std::floor(py));
            if (ix < 0 || iy < 0 || ix >= key.width || iy >= key.height)
                continue;
            out[static_cast<std::size_t>(y) * outW + x] =
                (*scaled)[static_cast<std::size_t>(iy) * key.width + ix];
        }
    }
    // This surface only borrows out's memory; the conversion below makes the copy that outlives
    // it.
    SDL_Surface* rgba =
        SDL_CreateRGBSurfaceWithFormatFrom(out.data(), outW, outH, 32, outW * 4, SDL_PIXELFORMAT_RGBA32);
    if (!rgba)
        return nullptr;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rgba, format, 0);
    SDL_FreeSurface(rgba);
    if (!surface)
        return nullptr;
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceRLE(surface, 1);
    // Stored only after every failure exit, so pixels_ counts just the surfaces held.
    Entry& e = copies_[k];
    e.turned = {surface, -left, -top};
    e.version = version;
    e.lastUse = useClock_;
    pixels_ += long{outW} * outH;
    return &e.turned;
}

// Needs a non-empty map, since the result of the search is dereferenced unchecked.
void RotatedCopies::EvictOldest() {
    auto oldest = std::min_element(copies_.begin(), copies_.end(), [](const auto& a, const auto& b) {
        return a.second.lastUse < b.second.lastUse;
    });
    if (oldest->second.turned.surface) {
        pixels_ -= long{oldest->second.turned.surface->w} * oldest->second.turned.surface->h;
        SDL_FreeSurface(oldest->second.turned.surface);
    }
    copies_.erase(oldest);
}

void RotatedCopies::Clear() {
    for (auto& [key, e] : copies_)
        if (e.turned.surface)
            SDL_FreeSurface(e.turned.surface);
    copies_.clear();
    pixels_ = 0;
}

} // namespace rt
