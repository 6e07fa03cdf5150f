#pragma once
// Turned copies of a texture's scaled copies at quantised angles, for software
// renderers: blitting a ready turned picture (run-length encoded, in the screen's
// format) is several times faster than SDL's rotated copy. The angle steps are fine
// enough that no corner of the picture moves by more than half a pixel.
#include "Runtime/Render/Color32.h"

#include <SDL_stdinc.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

struct SDL_Surface;

namespace rt {

struct ScaledCopyKey;

class RotatedCopies final {
public:
    struct Turned {
        SDL_Surface* surface = nullptr;
        int pivotX = 0, pivotY = 0; // where the turning point lies in the surface
    };

    RotatedCopies() = default;
    ~RotatedCopies() { Clear(); }
    RotatedCopies(const RotatedCopies&) = delete;
    RotatedCopies& operator=(const RotatedCopies&) = delete;

    // Angle steps in a full turn for a picture of this drawn size: a power of two.
    static int StepsFor(int width, int height);

    // The copy of `scaled` (width x height, rows top down) turned clockwise by
    // step / steps of a full turn about `center` (pixels from its top-left corner).
    // `version` is the texture's: copies of older pixels are made again.
    const Turned* Get(const ScaledCopyKey& key, const std::vector<Color32>* scaled, int step, int steps,
                      float centerX, float centerY, std::uint64_t version, Uint32 format);
    // True when Get would find the copy made already (so its pixels need not be fetched).
    bool Has(const ScaledCopyKey& key, int step, int steps, float centerX, float centerY,
             std::uint64_t version, Uint32 format) const;
    void Clear();
    std::size_t size() const { return copies_.size(); }

    // At most this many are kept, and this many pixels: past either, the copies drawn
    // longest ago go, one at a time, until the new one fits.
    static constexpr std::size_t kMaxCopies = 4096;
    static constexpr long kPixelBudget = 4096L * 2048L;

private:
    struct Key {
        int sx, sy, sw, sh, width, height;
        bool flipX, flipY;
        std::uint32_t tint;
        int step, steps, cx16, cy16;
        std::uint32_t format;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        Turned turned;
        std::uint64_t version = 0;
        std::uint64_t lastUse = 0;
    };
    void EvictOldest();
    static Key MakeKey(const ScaledCopyKey& key, int step, int steps, float cx, float cy, Uint32 format);

    std::unordered_map<Key, Entry, Hash> copies_;
    long pixels_ = 0;
    std::uint64_t useClock_ = 0;
};

} // namespace rt
