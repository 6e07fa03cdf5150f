/*
 * Keeps a picture's pixels in memory and makes the forms a renderer draws from them when a draw
 * first asks. Edits write only to pixels_; Commit raises version_, and the Prepare methods compare
 * it with the version a form was made from to decide whether to make it again. Prepare serves the
 * whole picture, while the PrepareScaled methods go through PrepareCopy, which keeps a bounded
 * list of resampled copies and drops the least recently used. Turned pictures are kept by
 * RotatedCopies. The forms in whole_ and copies_ serve one renderer at a time, owner_, and
 * ReleaseDevice destroys them without touching the pixels.
 */
#include "Runtime/Render/Texture.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Render/PixelResampler.h"

#include <SDL.h>

#include <algorithm>

namespace rt {

const char* ToString(FilterMode mode) { return mode == FilterMode::Point ? "Point" : "Linear"; }

namespace {

// Returns a reference, so no string is copied: either the static fallback or the argument itself,
// which must outlive the use of the result.
const std::string& Label(const std::string& name) {
    static const std::string unnamed = "(unnamed)";
    return name.empty() ? unnamed : name;
}

// The caller owns the result and must destroy it; its contents are undefined until
// SDL_UpdateTexture fills it. RGBA32 names the byte order in memory, so Color32 rows can be handed
// over unchanged whatever the machine's endianness.
SDL_Texture* MakeStatic(SDL_Renderer& r, int w, int h, FilterMode filter) {
    SDL_Texture* t = SDL_CreateTexture(&r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) {
        Log::Error("Texture: the renderer refused a {0}x{1} texture: {2}", w, h, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return t;
}

} // namespace

std::shared_ptr<Texture> Texture::Create(int width, int height, Color fill, std::string name) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        Log::Error("Texture: cannot make texture {0} of {1}x{2} pixels (each side 1 to {3})", Label(name),
                   width, height, kMaxSide);
        return nullptr;
    }
    std::vector<Color32> px(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                            Color32::From(fill));
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<Texture>(new Texture(width, height, std::move(px), std::move(name)));
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<Color32> pixels,
                                             std::string name) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        Log::Error("Texture: cannot make texture {0} of {1}x{2} pixels (each side 1 to {3})", Label(name),
                   width, height, kMaxSide);
        return nullptr;
    }
    // Tested after the sides, so the count is at most 8192 * 8192 = 67108864 and the int product
    // in the message cannot overflow.
    if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        Log::Error("Texture: texture {0} of {1}x{2} needs {3} pixels, got {4}", Label(name), width, height,
                   width * height, pixels.size());
        return nullptr;
    }
    return std::shared_ptr<Texture>(new Texture(width, height, std::move(pixels), std::move(name)));
}

// Reverses the row order and leaves validation to FromPixels. A bad size or count skips the
// copying, but bottomUp is as long as the input, so FromPixels still sees and logs the same
// mismatch. With height 3, r = 0 takes input row 2 and r = 2 takes input row 0.
std::shared_ptr<Texture> Texture::FromTopDown(int width, int height, const std::vector<Color32>& pixels,
                                              std::string name) {
    std::vector<Color32> bottomUp(pixels.size());
    if (width > 0 && height > 0 &&
        pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        for (int r = 0; r < height; ++r)
            std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(height - 1 - r) * width, width,
                        bottomUp.begin() + static_cast<std::ptrdiff_t>(r) * width);
    return FromPixels(width, height, std::move(bottomUp), std::move(name));
}

Texture::Texture(int width, int height, std::vector<Color32> pixels, std::string name)
    : width_(width), height_(height), pixels_(std::move(pixels)), name_(std::move(name)) {}

Texture::~Texture() { ReleaseDevice(nullptr); }

// The whole texture holds unscaled pixels, so changing its scale mode is enough and nothing is
// uploaded again.
void Texture::SetFilter(FilterMode mode) {
    if (mode == filter_)
        return;
    filter_ = mode;
    if (whole_)
        SDL_SetTextureScaleMode(whole_,
                                mode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    // Scaled copies must go: neither their key nor version_ records the filter, so PrepareCopy
    // would go on returning the old ones as up to date.
    for (auto& c : copies_) {
        if (c.texture)
            SDL_DestroyTexture(c.texture);
        if (c.surface)
            SDL_FreeSurface(c.surface);
    }
    copies_.clear();
    copiedPixels_ = 0;
}

// Compares x with width_ - w rather than x + w with width_, so a huge x cannot overflow; w is
// known not to be negative by then. In a texture 8 wide, a block 3 wide fits up to x = 5. Empty
// blocks pass, even at x = width_, so callers that need at least one pixel test for that
// themselves.
bool Texture::Inside(int x, int y, int w, int h) const {
    return x >= 0 && y >= 0 && w >= 0 && h >= 0 && x <= width_ - w && y <= height_ - h;
}

Color32 Texture::GetPixel32(int x, int y) const {
    if (!Inside(x, y, 1, 1)) {
        Log::Error("Texture: pixel ({0}, {1}) is outside texture {2} of {3}x{4}", x, y, Label(name_), width_,
                   height_);
        return {};
    }
    // Rows are stored one after another from the bottom: at width 8, pixel (3, 2) is at 2 * 8 + 3
    // = 19. The cast makes the multiplication run in size_t.
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

Color Texture::GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }

void Texture::SetPixel32(int x, int y, Color32 color) {
    if (!Inside(x, y, 1, 1)) {
        Log::Error("Texture: pixel ({0}, {1}) is outside texture {2} of {3}x{4}; not written", x, y,
                   Label(name_), width_, height_);
        return;
    }
    pixels_[static_cast<std::size_t>(y) * width_ + x] = color;
}

void Texture::SetPixel(int x, int y, const Color& color) { SetPixel32(x, y, Color32::From(color)); }

std::vector<Color32> Texture::GetPixels32(int x, int y, int w, int h) const {
    if (!Inside(x, y, w, h)) {
        Log::Error("Texture: block at ({0}, {1}) of {2}x{3} is outside texture {4} of {5}x{6}", x, y, w, h,
                   Label(name_), width_, height_);
        return {};
    }
    std::vector<Color32> out;
    out.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int row = y; row < y + h; ++row) {
        auto begin = pixels_.begin() + static_cast<std::ptrdiff_t>(row) * width_ + x;
        out.insert(out.end(), begin, begin + w);
    }
    return out;
}

std::vector<Color> Texture::GetPixels(int x, int y, int w, int h) const {
    std::vector<Color> out;
    for (const Color32& p : GetPixels32(x, y, w, h))
        out.push_back(p.ToColor());
    return out;
}

// Both checks come before the first write, so a refused block leaves the texture as it was. An
// empty block with an empty span succeeds and writes nothing. The change reaches existing renderer
// forms only after Commit.
bool Texture::SetPixels32(int x, int y, int w, int h, std::span<const Color32> pixels) {
    if (!Inside(x, y, w, h)) {
        Log::Error("Texture: block at ({0}, {1}) of {2}x{3} is outside texture {4} of {5}x{6}; not written",
                   x, y, w, h, Label(name_), width_, height_);
        return false;
    }
    if (pixels.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
        Log::Error("Texture: a block of {0}x{1} needs {2} pixels, got {3}; texture {4} not written", w, h,
                   w * h, pixels.size(), Label(name_));
        return false;
    }
    for (int row = 0; row < h; ++row)
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row) * w, w,
                    pixels_.begin() + static_cast<std::ptrdiff_t>(y + row) * width_ + x);
    return true;
}

// Converts first and leaves the checks of place and count to SetPixels32; the conversion keeps the
// count, so a wrong one is still caught there.
bool Texture::SetPixels(int x, int y, int w, int h, std::span<const Color> pixels) {
    std::vector<Color32> bytes;
    bytes.reserve(pixels.size());
    for (const Color& c : pixels)
        bytes.push_back(Color32::From(c));
    return SetPixels32(x, y, w, h, bytes);
}

void Texture::Fill(const Color& color) { std::fill(pixels_.begin(), pixels_.end(), Color32::From(color)); }

// Copies the area, or the whole picture when area is null, into a tightly packed buffer with the
// rows reversed. The null rectangle given to SDL means the entire texture, so that texture must
// have exactly the area's size.
void Texture::Upload(SDL_Texture* texture, const RectInt* area) const {
    // The renderer wants rows top down.
    RectInt a = area ? *area : RectInt{0, 0, width_, height_};
    std::vector<Color32> rows(static_cast<std::size_t>(a.width) * static_cast<std::size_t>(a.height));
    for (int r = 0; r < a.height; ++r) {
        // For an area at y = 0 and 4 high, r = 0 reads row 3 and r = 3 reads row 0.
        int srcRow = a.y + a.height - 1 - r;
        std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(srcRow) * width_ + a.x, a.width,
                    rows.begin() + static_cast<std::ptrdiff_t>(r) * a.width);
    }
    SDL_UpdateTexture(texture, nullptr, rows.data(), a.width * 4);
}

SDL_Texture* Texture::Prepare(SDL_Renderer& renderer) {
    // An SDL texture can be drawn only by the renderer that made it, so a change of renderer drops
    // the old one's forms before the new owner is recorded.
    if (owner_ && owner_ != &renderer)
        ReleaseDevice(owner_);
    owner_ = &renderer;
    if (!whole_) {
        whole_ = MakeStatic(renderer, width_, height_, filter_);
        // version_ starts at 1 and only goes up, so 0 never matches it and a new texture is filled
        // just below.
        wholeVersion_ = 0;
        if (!whole_)
            return nullptr;
    }
    if (wholeVersion_ != version_) {
        Upload(whole_, nullptr);
        wholeVersion_ = version_;
    }
    return whole_;
}

SDL_Texture* Texture::PrepareScaled(SDL_Renderer& renderer, const ScaledCopyKey& key) {
    Copy* copy = PrepareCopy(renderer, key, 0);
    return copy ? copy->texture : nullptr;
}

SDL_Surface* Texture::PrepareScaledSurface(SDL_Renderer& renderer, const ScaledCopyKey& key,
                                           Uint32 screenFormat) {
    Copy* copy = PrepareCopy(renderer, key, screenFormat);
    return copy ? copy->surface : nullptr;
}

// The pointers lead into an entry of copies_. They stay good only until that list changes, as when
// a copy is added or evicted, the filter changes or the device is released.
Texture::Pixels Texture::PrepareScaledPixels(SDL_Renderer& renderer, const ScaledCopyKey& key) {
    Copy* copy = PrepareCopy(renderer, key, kPixelsForm);
    return copy ? Pixels{&copy->pixels, copy->opaque, &copy->runs} : Pixels{nullptr, false, nullptr};
}

const OpaqueShape* Texture::PrepareScaledPixelsShape(SDL_Renderer& renderer, const ScaledCopyKey& key) {
    Copy* copy = PrepareCopy(renderer, key, kPixelsForm);
    return copy ? &copy->shape : nullptr;
}

const OpaqueShape* Texture::PrepareScaledShape(SDL_Renderer& renderer, const ScaledCopyKey& key,
                                               Uint32 surfaceFormat) {
    Copy* copy = PrepareCopy(renderer, key, surfaceFormat);
    return copy ? &copy->shape : nullptr;
}

// A scaled copy, up to date, as an SDL texture (surfaceFormat 0) or as a surface in
// that format: each made from one resampling, only when first asked for.
Texture::Copy* Texture::PrepareCopy(SDL_Renderer& renderer, const ScaledCopyKey& key, Uint32 surfaceFormat) {
    const RectInt& s = key.source;
    // The source test for at least one pixel is needed beside Inside, which accepts empty blocks.
    // A null result here is not logged: it tells the caller that this draw cannot use a copy.
    if (key.width < 1 || key.height < 1 || static_cast<long>(key.width) * key.height > kMaxScaledPixels ||
        !Inside(s.x, s.y, s.width, s.height) || s.width < 1 || s.height < 1)
        return nullptr;
    if (owner_ && owner_ != &renderer)
        ReleaseDevice(owner_);
    owner_ = &renderer;
    // Counts requests, not time; the entry with the smallest lastUse is the one evicted first.
    ++useClock_;
    auto it = std::find_if(copies_.begin(), copies_.end(), [&](const Copy& c) { return c.key == key; });
    // A stale entry keeps its place in the list and its share of copiedPixels_, since its size is
    // unchanged. Only the form asked for now is rebuilt; the others wait for their own request.
    if (it != copies_.end() && it->version != version_) { // older pixels: both forms go
        if (it->texture)
            SDL_DestroyTexture(it->texture);
        if (it->surface)
            SDL_FreeSurface(it->surface);
        it->texture = nullptr;
        it->surface = nullptr;
        it->pixels = {};
        it->runs = {};
        it->version = version_;
    }
    if (it != copies_.end()) {
        it->lastUse = useClock_;
        // An entry can hold a texture, a surface and pixels side by side, but just one surface, so
        // a request in another screen format replaces it. A form that failed to be made stays null
        // and is tried again at the next request.
        const bool ready = surfaceFormat == 0 ? it->texture != nullptr
                           : surfaceFormat == kPixelsForm
                               ? !it->pixels.empty()
                               : it->surface && it->surface->format->format == surfaceFormat;
        if (ready)
            return &*it;
    }
    std::vector<Color32> px;
    const bool opaque = PixelResampler::Resample(*this, key, px);
    // Eviction runs only when the key was not found, so erasing cannot invalidate an iterator
    // still in use. The budget counts width * height once per entry, however many forms it holds.
    // Two copies of 2048 x 2048 fill it exactly (8388608 pixels); a third evicts one and then
    // fits. As a single copy may take at most half the budget, emptying the list always makes
    // room.
    if (it == copies_.end()) {
        const long pixels = static_cast<long>(key.width) * key.height;
        while (!copies_.empty() && (static_cast<int>(copies_.size()) >= kMaxScaledCopies ||
                                    copiedPixels_ + pixels > kScaledPixelBudget)) {
            auto oldest = std::min_element(copies_.begin(), copies_.end(), [](const Copy& a, const Copy& b) {
                return a.lastUse < b.lastUse;
            });
            if (oldest->texture)
                SDL_DestroyTexture(oldest->texture);
            if (oldest->surface)
                SDL_FreeSurface(oldest->surface);
            copiedPixels_ -= static_cast<long>(oldest->key.width) * oldest->key.height;
            copies_.erase(oldest);
        }
        Copy c;
        c.key = key;
        c.version = version_;
        c.lastUse = useClock_;
        // Adding may move the whole list, which is why pointers returned earlier are not to be
        // kept and why the iterator is taken afresh below.
        copies_.push_back(c);
        copiedPixels_ += pixels;
        it = copies_.end() - 1;
    }
    // The shape and the runs must be taken before px is moved into the entry, which leaves px
    // without its pixels.
    it->shape = OpaqueShape::Of(px, key.width, key.height);
    it->opaque = opaque;
    if (surfaceFormat == kPixelsForm) {
        it->runs = AlphaRuns::Of(px, key.width, key.height);
        it->pixels = std::move(px);
        return &*it;
    }
    if (surfaceFormat == 0) {
        // Drawn 1:1 unless turned; a linear picture then turns smoothly.
        it->texture = MakeStatic(renderer, key.width, key.height, filter_);
        if (!it->texture)
            return nullptr;
        // Unlike Upload, this needs no reversal, as resampled rows are already top down. SDL
        // copies the data, so px may end with this call.
        SDL_UpdateTexture(it->texture, nullptr, px.data(), key.width * 4);
        // An opaque copy skips blending: a straight copy is several times faster.
        SDL_SetTextureBlendMode(it->texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        return &*it;
    }
    if (it->surface)
        SDL_FreeSurface(it->surface);
    it->surface = nullptr;
    // This surface only borrows px. The conversion makes a surface with its own memory, so the
    // wrapper can be freed at once and px may go out of scope.
    SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), key.width, key.height, 32,
                                                           key.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!rgba)
        return nullptr;
    it->surface = SDL_ConvertSurfaceFormat(rgba, surfaceFormat, 0);
    SDL_FreeSurface(rgba);
    if (!it->surface)
        return nullptr;
    SDL_SetSurfaceBlendMode(it->surface, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (!opaque)
        SDL_SetSurfaceRLE(it->surface, 1); // skips transparent runs when blitted
    return &*it;
}

const RotatedCopies::Turned* Texture::PrepareTurnedSurface(const ScaledCopyKey& key, int step, int steps,
                                                           SDL_FPoint center, Uint32 screenFormat) {
    const RectInt& s = key.source;
    if (key.width < 1 || key.height < 1 || static_cast<long>(key.width) * key.height > kMaxScaledPixels ||
        !Inside(s.x, s.y, s.width, s.height) || s.width < 1 || s.height < 1)
        return nullptr;
    if (!turned_)
        turned_ = std::make_unique<RotatedCopies>();
    // Asks first whether the turned picture is ready, so the costly resampling runs only when it
    // is not. version_ is part of the question, so a Commit makes earlier results stop matching.
    if (turned_->Has(key, step, steps, center.x, center.y, version_, screenFormat))
        return turned_->Get(key, nullptr, step, steps, center.x, center.y, version_, screenFormat);
    std::vector<Color32> px;
    PixelResampler::Resample(*this, key, px);
    return turned_->Get(key, &px, step, steps, center.x, center.y, version_, screenFormat);
}

// A null renderer means whichever one owns the forms; any other renderer than the owner is
// ignored. Clearing whole_ and owner_ lets a later Prepare start over from the pixels in memory.
void Texture::ReleaseDevice(SDL_Renderer* renderer) {
    if (!owner_ || (renderer && renderer != owner_))
        return;
    if (turned_)
        turned_->Clear();
    if (whole_)
        SDL_DestroyTexture(whole_);
    whole_ = nullptr;
    for (auto& c : copies_) {
        if (c.texture)
            SDL_DestroyTexture(c.texture);
        if (c.surface)
            SDL_FreeSurface(c.surface);
    }
    copies_.clear();
    copiedPixels_ = 0;
    owner_ = nullptr;
}

} // namespace rt
