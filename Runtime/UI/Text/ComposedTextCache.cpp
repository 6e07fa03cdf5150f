/*
 * Keeps one finished texture per label owner and hands it back while that label is asked for with
 * an unchanged key. Find comes first on a draw: it records the key and says whether composing is
 * worthwhile. Store then blends the caller's blits in memory, uploads the result and attaches it
 * to the entry Find made. Both rely on entries_ belonging to a single renderer, so a change of
 * renderer empties the cache.
 */
#include "Runtime/UI/Text/ComposedTextCache.h"

#include "Runtime/Core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace rt {

namespace {

// The blits blended in order onto a transparent picture of their bounds. Colour
// is kept premultiplied while blending, so a pass over the one before is the same
// blend the screen would see, and straightened at the end for a plain blend.
SDL_Surface* Compose(std::span<const ComposedTextCache::Blit> blits,
                     const ComposedTextCache::PixelsOf& pixelsOf, int x0, int y0, int width, int height) {
    std::vector<float> premultiplied(static_cast<std::size_t>(width) * height * 4, 0.0f);
    for (std::size_t i = 0; i < blits.size(); ++i) {
        const auto& blit = blits[i];
        const SDL_Surface* s = pixelsOf(i);
        // A run that does not match its blit is left out instead of failing the label. The loops
        // below step by the surface's size while the bounds came from the blit's, so unequal sizes
        // could write outside the buffer.
        if (!s || s->w != blit.width || s->h != blit.height || s->format->format != SDL_PIXELFORMAT_ARGB8888)
            continue;
        for (int y = 0; y < s->h; ++y) {
            const auto* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            float* out =
                &premultiplied[((static_cast<std::size_t>(blit.y - y0 + y) * width) + (blit.x - x0)) * 4];
            for (int x = 0; x < s->w; ++x, out += 4) {
                // As the tinted copy takes it: coverage times the tint's alpha, in whole steps.
                const int coverage = static_cast<int>(row[x] >> 24);
                // Coverage 128 under tint alpha 128 gives 128 * 128 / 255 = 64 in integers, so a
                // is 64 / 255, about 0.25.
                const float a = static_cast<float>(coverage * blit.a / 255) / 255.0f;
                if (a <= 0)
                    continue;
                const float keep = 1 - a;
                // Colour runs to 255 and alpha to 1. White at a = 0.5 over opaque black gives
                // 127.5 + 0 for colour and 0.5 + 0.5 = 1 for alpha.
                out[0] = blit.r * a + out[0] * keep;
                out[1] = blit.g * a + out[1] * keep;
                out[2] = blit.b * a + out[2] * keep;
                out[3] = a + out[3] * keep;
            }
        }
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return nullptr;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        const float* in = &premultiplied[static_cast<std::size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x, in += 4) {
            const float a = in[3];
            // No pass touched this pixel; leaving early also keeps the divisions below from
            // dividing by zero.
            if (a <= 0) {
                row[x] = 0;
                continue;
            }
            auto byte = [](float v) { return static_cast<Uint32>(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
            row[x] = byte(a * 255) << 24 | byte(in[0] / a) << 16 | byte(in[1] / a) << 8 | byte(in[2] / a);
        }
    }
    return surface;
}

} // namespace

ComposedTextCache::~ComposedTextCache() { Clear(); }

void ComposedTextCache::Drop(Entry& e) {
    if (e.picture.texture)
        SDL_DestroyTexture(e.picture.texture);
    // The null texture makes a repeated Drop harmless; the entry's key is left as it was.
    e.picture = {};
}

void ComposedTextCache::Clear() {
    for (auto& [owner, e] : entries_)
        Drop(e);
    entries_.clear();
    renderer_ = nullptr;
}

std::size_t ComposedTextCache::composed() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const auto& e) { return e.second.picture.texture; }));
}

void ComposedTextCache::Trim() {
    // Labels that went away leave their entries behind: the longest unused goes.
    while (entries_.size() > kMaxLabels) {
        auto oldest = std::min_element(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        Drop(oldest->second);
        entries_.erase(oldest);
    }
}

const ComposedTextCache::Picture* ComposedTextCache::Find(SDL_Renderer* renderer, std::uint64_t owner,
                                                          const Key& key, bool& compose) {
    // An owner asking with a new key K gets null and compose false, and its old picture goes.
    // Asking with K again sets compose, and once Store has succeeded the next request returns the
    // picture.
    compose = false;
    if (renderer != renderer_) {
        Clear();
        renderer_ = renderer;
    }
    // Creates an empty entry for an unknown owner; Store refuses owners that have none.
    Entry& e = entries_[owner];
    e.lastUse = ++clock_;
    if (e.key == key) {
        if (e.picture.texture)
            return &e.picture;
        // After a failed Store this stays false until the key changes, so the same failure is not
        // repeated every frame.
        compose = !e.failed; // the second time alike
        return nullptr;
    }
    Drop(e);
    e.key = key;
    e.failed = false;
    // The entry just stamped has the highest clock value, so trimming takes older ones.
    Trim();
    return nullptr;
}

const ComposedTextCache::Picture* ComposedTextCache::Store(SDL_Renderer* renderer, std::uint64_t owner,
                                                           std::span<const Blit> blits,
                                                           const PixelsOf& pixelsOf) {
    auto it = entries_.find(owner);
    // Needs a preceding Find with the same renderer. Without blits the bounds below would keep
    // their INT_MAX and INT_MIN starting values.
    if (renderer != renderer_ || it == entries_.end() || blits.empty())
        return nullptr;
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    for (const auto& b : blits) {
        x0 = std::min(x0, b.x);
        y0 = std::min(y0, b.y);
        // Blits at x 10 width 20 and x 8 width 30 give x0 = 8 and x1 = 38, a picture 30 wide.
        x1 = std::max(x1, b.x + b.width);
        y1 = std::max(y1, b.y + b.height);
    }
    Entry& e = it->second;
    SDL_Surface* surface = Compose(blits, pixelsOf, x0, y0, x1 - x0, y1 - y0);
    Picture p{surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr, x0, y0, x1 - x0, y1 - y0};
    SDL_FreeSurface(surface);
    if (!p.texture) {
        Log::Error("Text: could not keep a composed label ({0}×{1}): {2}", p.width, p.height, SDL_GetError());
        e.failed = true;
        return nullptr;
    }
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    // The earlier picture goes only once its replacement exists.
    Drop(e);
    e.picture = p;
    // Points into the map entry: later inserts do not move it, but a changed key, eviction or
    // Clear ends its use.
    return &e.picture;
}

} // namespace rt
