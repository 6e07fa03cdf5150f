#pragma once
// A picture whose pixels live in memory (readable and writable by game code) and
// are copied to the renderer lazily: changes show after Commit(), on the next draw.
// Pixel (0, 0) is the bottom-left corner; rows go up, as world y does.
#include "Runtime/Core/Math.h"
#include "Runtime/Render/AlphaRuns.h"
#include "Runtime/Render/Color32.h"
#include "Runtime/Render/DeviceResource.h"
#include "Runtime/Render/OpaqueShape.h"
#include "Runtime/Render/RotatedCopies.h"

#include <SDL_rect.h>

#include <SDL_stdinc.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace rt {

enum class FilterMode { Point, Linear };
const char* ToString(FilterMode mode);

// A scaled, flipped and tinted copy of part of a texture, for renderers that draw
// scaled pictures slowly (the software renderer): drawing it is a plain copy.
struct ScaledCopyKey {
    RectInt source; // texture pixels, bottom-left origin
    int width = 0, height = 0;
    bool flipX = false, flipY = false;
    Color32 tint{255, 255, 255, 255};
    constexpr bool operator==(const ScaledCopyKey&) const = default;
};

class Texture final : public DeviceResource {
public:
    static constexpr int kMaxSide = 8192;

    // A texture filled with one colour (transparent by default); null, with a logged
    // error, for a size outside 1..kMaxSide.
    static std::shared_ptr<Texture> Create(int width, int height, Color fill = Color::Clear(),
                                           std::string name = {});
    // From pixels in rows bottom up; null, with a logged error, when the count is wrong.
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<Color32> pixels,
                                               std::string name = {});
    // From pixels in rows top down, as renderers read them back.
    static std::shared_ptr<Texture> FromTopDown(int width, int height, const std::vector<Color32>& pixels,
                                                std::string name = {});
    ~Texture() override;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    FilterMode filter() const { return filter_; }
    void SetFilter(FilterMode mode);

    // Out-of-range reads log an error and give transparent black; out-of-range
    // writes log an error and change nothing.
    Color GetPixel(int x, int y) const;
    Color32 GetPixel32(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    void SetPixel32(int x, int y, Color32 color);

    // Blocks in rows bottom up. A block that does not lie inside the texture logs an
    // error: reads give an empty list, writes change nothing and return false.
    std::vector<Color> GetPixels() const { return GetPixels(0, 0, width_, height_); }
    std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    std::vector<Color32> GetPixels32(int x, int y, int blockWidth, int blockHeight) const;
    bool SetPixels(std::span<const Color> pixels) { return SetPixels(0, 0, width_, height_, pixels); }
    bool SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> pixels);
    bool SetPixels32(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> pixels);
    void Fill(const Color& color);

    // All pixels, rows bottom up: for generators that paint many pixels at once.
    const std::vector<Color32>& pixels32() const { return pixels_; }
    std::vector<Color32>& EditPixels() { return pixels_; }

    // Makes the pixel changes visible from the next draw on.
    void Commit() { ++version_; }
    std::uint64_t version() const { return version_; }

    // Renderer side: the texture as uploaded to this renderer (made or refreshed on
    // demand); null when the renderer refuses it.
    SDL_Texture* Prepare(SDL_Renderer& renderer);
    SDL_Texture* PrepareScaled(SDL_Renderer& renderer, const ScaledCopyKey& key);
    // The same copy as a surface in the screen's format, run-length encoded where it
    // has transparent pixels: a software renderer blits it onto its screen directly,
    // skipping the transparent runs (about twice as fast for a fish-shaped picture).
    SDL_Surface* PrepareScaledSurface(SDL_Renderer& renderer, const ScaledCopyKey& key, Uint32 screenFormat);
    // That copy turned clockwise by step / steps of a full turn about `center`.
    // What that copy paints and where it is opaque, made in the form given (surface
    // format 0: the renderer's texture) if need be; null when no copy can be made.
    // For use at once: the next copy made may move it.
    const OpaqueShape* PrepareScaledShape(SDL_Renderer& renderer, const ScaledCopyKey& key,
                                          Uint32 surfaceFormat);
    // The same copy's pixels (RGBA32, rows top down), for blits the runtime makes itself
    // (SurfaceBlit); opaque tells whether every pixel is. Null when no copy can be made.
    struct Pixels {
        const std::vector<Color32>* pixels;
        bool opaque;
        const AlphaRuns* runs; // where those pixels paint, row by row
    };
    Pixels PrepareScaledPixels(SDL_Renderer& renderer, const ScaledCopyKey& key);
    // The shape of that copy (for use at once, like PrepareScaledShape's).
    const OpaqueShape* PrepareScaledPixelsShape(SDL_Renderer& renderer, const ScaledCopyKey& key);
    const RotatedCopies::Turned* PrepareTurnedSurface(const ScaledCopyKey& key, int step, int steps,
                                                      SDL_FPoint center, Uint32 screenFormat);
    void ReleaseDevice(SDL_Renderer* renderer) override;
    // Forgets the renderer copies now (the pixels stay); for owners done with a picture.
    void Release() { ReleaseDevice(nullptr); }

    // Copies kept per texture: enough for many objects of one picture at different
    // sizes; the least recently drawn goes first.
    static constexpr int kMaxScaledCopies = 64;
    static constexpr long kScaledPixelBudget = 4096L * 2048L;
    static constexpr long kMaxScaledPixels = 2048L * 2048L; // larger draws scale on the renderer

private:
    Texture(int width, int height, std::vector<Color32> pixels, std::string name);
    bool Inside(int x, int y, int w, int h) const;
    void Upload(SDL_Texture* texture, const RectInt* area) const;
    struct Copy;
    // surfaceFormat 0: an SDL texture; kPixelsForm: the pixels kept; else a surface.
    static constexpr Uint32 kPixelsForm = 0xFFFFFFFFu;
    Copy* PrepareCopy(SDL_Renderer& renderer, const ScaledCopyKey& key, Uint32 surfaceFormat);

    struct Copy {
        ScaledCopyKey key;
        SDL_Texture* texture = nullptr;
        SDL_Surface* surface = nullptr; // made on demand, in the version below
        std::vector<Color32> pixels;    // kept when asked for, likewise
        AlphaRuns runs;                 // of those pixels
        bool opaque = false;
        OpaqueShape shape;
        std::uint64_t version = 0;
        std::uint64_t lastUse = 0;
    };

    int width_, height_;
    std::vector<Color32> pixels_;
    std::string name_;
    FilterMode filter_ = FilterMode::Point;
    std::uint64_t version_ = 1;

    SDL_Renderer* owner_ = nullptr; // the renderer the copies below belong to
    SDL_Texture* whole_ = nullptr;
    std::uint64_t wholeVersion_ = 0;
    std::vector<Copy> copies_;
    std::unique_ptr<RotatedCopies> turned_;
    long copiedPixels_ = 0;
    std::uint64_t useClock_ = 0;
};

} // namespace rt
