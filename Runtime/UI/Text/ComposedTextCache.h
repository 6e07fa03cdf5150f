#pragma once
// Whole labels composed once, for software renderers: every pass of a label (shadow,
// outline, fill, line by line) blended in order into one picture, which is then
// drawn with one plain blend instead of one tinted copy per pass and line (SDL's
// tinted blend is several times slower than its plain one). A label is composed
// when it is drawn exactly as it was the time before, so labels that change every
// frame (a fade, a text that moves) keep the per-pass drawing and compose nothing.
#include "Runtime/Core/Math.h"
#include "Runtime/UI/Text/TextStyle.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace rt {

class ComposedTextCache final {
public:
    // Everything a label's drawn pixels follow from.
    struct Key {
        std::string text;
        TextStyle shape; // the layout's style
        TextStyle paint;
        Vec2 box;
        Rect destination;
        float alpha = 1;
        bool operator==(const Key&) const = default;
    };
    // One run of glyphs placed and tinted as the per-pass drawing would place and
    // tint it, in drawing order.
    struct Blit {
        int x, y, width, height; // renderer pixels, top-left
        std::uint8_t r, g, b, a;
    };
    // The run of blit i (ARGB, white, alpha = coverage), used at once: the next
    // call may invalidate it. Null: that run is left out.
    using PixelsOf = std::function<const SDL_Surface*(std::size_t)>;
    struct Picture {
        SDL_Texture* texture = nullptr;
        int x = 0, y = 0, width = 0, height = 0;
    };

    ComposedTextCache() = default;
    ~ComposedTextCache();
    ComposedTextCache(const ComposedTextCache&) = delete;
    ComposedTextCache& operator=(const ComposedTextCache&) = delete;

    // The picture kept for `owner` when it was composed for this key; otherwise
    // null, and `compose` says whether the owner asked for the same key last time
    // (then Store a picture for it). Asking with another renderer than before drops
    // every picture of the old one.
    const Picture* Find(SDL_Renderer* renderer, std::uint64_t owner, const Key& key, bool& compose);
    // Composes the blits for `owner` (the key it last asked for) and keeps the picture.
    const Picture* Store(SDL_Renderer* renderer, std::uint64_t owner, std::span<const Blit> blits,
                         const PixelsOf& pixelsOf);

    // Destroys every picture: call it before destroying the renderer they belong to.
    void Clear();
    std::size_t size() const { return entries_.size(); }
    // How many labels are drawn from a composed picture now.
    std::size_t composed() const;

    static constexpr std::size_t kMaxLabels = 256;

private:
    struct Entry {
        Key key;
        Picture picture;
        bool failed = false; // composing this key did not work: not again
        std::uint64_t lastUse = 0;
    };
    void Drop(Entry& e);
    void Trim();

    SDL_Renderer* renderer_ = nullptr;
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::uint64_t clock_ = 0;
};

} // namespace rt
