#pragma once
// Rasterised lines of text kept as white textures of one SDL renderer, tinted when
// drawn, so a label that keeps its text costs no rasterisation however its colour
// or alpha changes. Least recently used runs go first once a limit is reached.
#include "Runtime/UI/Text/FontLibrary.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace rt {

struct GlyphRun {
    SDL_Texture* texture = nullptr; // null when the run could not be rasterised
    int width = 0;
    int height = 0;
    // Its pixels (ARGB, white, alpha = coverage), kept for software renderers,
    // which compose whole labels from them; null otherwise.
    const SDL_Surface* pixels = nullptr;
};

struct GlyphRunLimits {
    std::size_t maxRuns = 512;
    std::size_t maxBytes = 32u << 20; // texels × 4, kept pixels counted alike
};

struct GlyphRunStats {
    std::uint64_t rasterisations = 0; // runs drawn by SDL_ttf
    std::uint64_t hits = 0;
    std::uint64_t evictions = 0;
    std::size_t runs = 0;
    std::size_t bytes = 0;
};

class GlyphRunCache final {
public:
    using Limits = GlyphRunLimits;
    using Stats = GlyphRunStats;

    explicit GlyphRunCache(FontLibrary& fonts, Limits limits = {});
    ~GlyphRunCache();
    GlyphRunCache(const GlyphRunCache&) = delete;
    GlyphRunCache& operator=(const GlyphRunCache&) = delete;

    // The run of `text` in `font` for `renderer`, rasterised on a miss. Asking
    // with another renderer than before destroys every texture of the old one,
    // so that renderer must still exist (or Clear() ran before it went). The
    // texture and pixels stay valid until the next call: use them before asking again.
    GlyphRun Get(SDL_Renderer* renderer, const FontRequest& font, std::string_view text);

    // Destroys every texture. Call it before destroying the renderer they belong to.
    void Clear();
    void SetLimits(Limits limits);
    const Limits& limits() const { return limits_; }
    const Stats& stats() const { return stats_; }

private:
    struct Key {
        FontRequest font;
        std::string text;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        Key key;
        GlyphRun run;
    };
    using Lru = std::list<Entry>; // most recently used first

    GlyphRun Rasterise(SDL_Renderer* renderer, const FontRequest& font, const std::string& text);
    void Trim();
    void Destroy(Lru::iterator it);

    FontLibrary& fonts_;
    Limits limits_;
    Stats stats_;
    SDL_Renderer* renderer_ = nullptr;
    bool keepPixels_ = false; // renderer_ is a software one
    Lru lru_;
    std::unordered_map<Key, Lru::iterator, KeyHash> index_;
    Key probe_; // reused lookup key: no allocation on a hit
};

} // namespace rt
