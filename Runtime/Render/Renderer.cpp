/*
 * Draws a scene through SDL, one picture per Render call. Render takes the enabled cameras by
 * depth, collects the sprites once into items_ in drawing order, and lets each camera cull, place
 * and draw from that shared list before the extra passes run on the screen. On a software renderer
 * with a usable surface, sprites and clears are written straight into that surface; whatever SDL
 * still has queued is flushed before such a write, so both ways of drawing keep their order.
 * Attach has to come first, since without a renderer Render only resets its statistics. placed_,
 * parts_ and coverage_ are scratch state refilled camera by camera.
 */
#include "Runtime/Render/Renderer.h"

#include "Runtime/Core/Scene.h"
#include "Runtime/Input/Input.h"
#include "Runtime/Render/Camera.h"
#include "Runtime/Render/DeviceResource.h"
#include "Runtime/Render/SortingLayers.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "Runtime/Render/SurfaceBlit.h"
#include "Runtime/Render/Texture.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace rt {

namespace {

// Rectangles that merely touch count as overlapping, so culling errs towards drawing.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.xMax() && b.x <= a.xMax() && a.y <= b.yMax() && b.y <= a.yMax();
}

// Turns the camera's bottom-up pixel rectangle into SDL's top-down one: rows 0 to 300 of a 600
// high target become y 300, height 300. The edges are rounded rather than the size, so two
// viewports sharing an edge at a fraction of a pixel still meet without a gap.
SDL_Rect ViewportRect(const Camera& camera) {
    Rect r = camera.pixelRect();
    int x0 = RoundToInt(r.x), x1 = RoundToInt(r.xMax());
    int y0 = RoundToInt(r.y), y1 = RoundToInt(r.yMax());
    int h = camera.targetHeight();
    return {x0, h - y1, x1 - x0, y1 - y0};
}

// The ready copy a draw of this size takes on a software renderer.
ScaledCopyKey CopyKey(const RectInt& source, const SDL_FRect& dest, bool flipX, bool flipY, Color32 tint) {
    // A size under half a pixel can round to 0, which is why callers check the key's width and
    // height before asking for a copy.
    return {source, RoundToInt(dest.w), RoundToInt(dest.h), flipX, flipY, tint};
}

// The viewport is in fractions of the target, so one reaching past 0..1 also covers it.
bool CoversTarget(const Camera& camera) {
    const Rect& v = camera.viewport;
    return v.x <= 0 && v.y <= 0 && v.xMax() >= 1 && v.yMax() >= 1;
}

} // namespace

Renderer::~Renderer() { Detach(); }

// Calling this again with the same renderer only refreshes the surface; a different renderer first
// drops everything made on the old one.
void Renderer::Attach(SDL_Renderer& renderer, SDL_Surface* surface) {
    if (sdl_ != &renderer) {
        Detach();
        sdl_ = &renderer;
        SDL_RendererInfo info{};
        software_ = SDL_GetRendererInfo(&renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    }
    SetSurface(surface);
}

// Keeps the surface only if its pixels are four bytes wide and a copy format is known for it.
// Clear writes whole Uint32 pixels on the strength of this, and a null surface_ sends drawing
// through the renderer instead.
void Renderer::SetSurface(SDL_Surface* surface) {
    surface_ = surface && surface->format->BytesPerPixel == 4 ? surface : nullptr;
    copyFormat_ = 0;
    if (!surface_)
        return;
    // Copies keep their alpha: a screen without an alpha channel (a window's) gets
    // copies in its own layout with alpha in the byte it leaves unused.
    const SDL_PixelFormat& f = *surface_->format;
    // With red 0xFF0000, green 0xFF00 and blue 0xFF, the bits left over are 0xFF000000, so copies
    // are made as ARGB8888 while the colour bytes stay where the screen has them.
    copyFormat_ =
        f.Amask ? f.format
                : SDL_MasksToPixelFormatEnum(32, f.Rmask, f.Gmask, f.Bmask, ~(f.Rmask | f.Gmask | f.Bmask));
    if (copyFormat_ == SDL_PIXELFORMAT_UNKNOWN)
        surface_ = nullptr;
    blitsAlpha_ = surface_ && SurfaceBlit::Supports(*surface_->format);
}

// Resources are released while sdl_ still names the renderer they belong to. A second call does
// nothing, so the destructor may follow an explicit Detach.
void Renderer::Detach() {
    if (!sdl_)
        return;
    DeviceResource::ReleaseAll(sdl_);
    sdl_ = nullptr;
    surface_ = nullptr;
    software_ = false;
}

// Returns the id that RemovePass takes. While passes run, the new one waits in added_, because
// inserting into passes_ could move the very callable being executed.
int Renderer::AddPass(int order, Pass pass) {
    int id = nextPassId_++;
    PassEntry e{id, order, std::move(pass)};
    if (inPasses_) { // joins after this frame's passes
        added_.push_back(std::move(e));
        return id;
    }
    Insert(std::move(e));
    return id;
}

void Renderer::Insert(PassEntry e) {
    // The search finds the first pass with a larger order, so passes of equal order run in the
    // order they were added: a new 0 among 0, 5, 5 lands at index 1.
    auto at = std::upper_bound(passes_.begin(), passes_.end(), e.order,
                               [](int o, const PassEntry& p) { return o < p.order; });
    passes_.insert(at, std::move(e));
}

// During RunPasses an entry is only marked, since erasing it would shift the loop's index and
// could destroy the callable that is running. An unknown id changes nothing.
void Renderer::RemovePass(int id) {
    for (auto& p : passes_)
        if (p.id == id)
            p.removed = true;
    // A pass added and removed within the same run is dropped here before it ever joins the list.
    std::erase_if(added_, [id](const PassEntry& p) { return p.id == id; });
    if (!inPasses_)
        std::erase_if(passes_, [](const PassEntry& p) { return p.removed; });
}

std::vector<Camera*> Renderer::CamerasInOrder() const {
    std::vector<Camera*> cams;
    if (!Scene::Exists())
        return cams;
    for (Camera* c : Scene::Current().FindAll<Camera>())
        if (c->enabled())
            cams.push_back(c);
    // Lower depths draw first and so end up underneath; cameras of equal depth keep the order the
    // scene lists them in.
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cams;
}

// Fills items_ with what any of the given cameras might draw, already in drawing order. Items hold
// raw pointers to renderers and sprites, so the list must not outlive the frame; Render and
// DrawList both empty it when done.
void Renderer::Gather(std::span<const Camera* const> cameras) {
    items_.clear();
    if (!Scene::Exists())
        return;
    // Where the cameras look, for skipping a sprite far outside every view before its
    // transform is worked out: only orthographic views, whose rectangle is the same
    // at every depth (a perspective camera turns the test off).
    views_.clear();
    for (const Camera* c : cameras) {
        if (!c->orthographic) {
            views_.clear();
            break;
        }
        views_.push_back(c->ViewRect(0));
    }
    // An empty views_ has to switch the test off: none_of over no views is true and would drop
    // every root sprite.
    const bool preCull = !views_.empty();
    const int cameraCount = static_cast<int>(cameras.size());
    Scene::Current().ForEach<SpriteRenderer>([&](SpriteRenderer& sr) {
        SpriteRenderer* r = &sr;
        if (!r->enabled() || !r->sprite || r->color.a <= 0)
            return;
        // Only a root's local position and scale are also its world ones; a child's depend on its
        // parents, so it goes straight to the full matrix.
        if (preCull && !r->object().parent()) {
            // A root's picture lies within its position plus its scaled reach, however it
            // turns; with a margin for rounding, this only drops what every camera culls.
            const Transform& t = r->transform();
            const Vec3 p = t.localPosition(), s = t.localScale();
            const Rect l = r->localBounds();
            // The sum of the farthest x and y is at least the distance to any corner. Bounds from
            // (-1, -2) to (1, 2) at scale (2, 1) give 2 × (1 + 2) = 6, while the farthest corner
            // is about 4.5 away.
            const float reach =
                std::max(std::fabs(s.x), std::fabs(s.y)) * (std::max(std::fabs(l.x), std::fabs(l.xMax())) +
                                                            std::max(std::fabs(l.y), std::fabs(l.yMax())));
            // The margin grows with the coordinates because float rounding does: at x 1000, y 0
            // and reach 6 it is about 1.007.
            const float margin = 1e-3f * (1 + std::fabs(p.x) + std::fabs(p.y) + reach);
            const Rect box{p.x - reach - margin, p.y - reach - margin, 2 * (reach + margin),
                           2 * (reach + margin)};
            // An infinite or NaN reach makes the box meaningless, so such a sprite is left to the
            // per-camera test.
            if (std::isfinite(reach) &&
                std::none_of(views_.begin(), views_.end(), [&](const Rect& v) { return Overlaps(box, v); })) {
                stats_.culled += cameraCount; // each camera would have culled it
                return;
            }
        }
        Item it;
        it.renderer = r;
        it.sprite = r->sprite.get();
        it.tint = r->color == Color::White() ? Color32{255, 255, 255, 255} : Color32::From(r->color);
        it.flipX = r->flipX;
        it.flipY = r->flipY;
        const Transform& t = r->transform();
        it.matrix = t.WorldMatrix();
        it.z = t.worldZ();
        Rect l = r->localBounds();
        const Affine2& m = it.matrix;
        // The box around the four corners, without building them one by one.
        float cx = m.a * (l.x + l.width / 2) + m.c * (l.y + l.height / 2) + m.tx;
        float cy = m.b * (l.x + l.width / 2) + m.d * (l.y + l.height / 2) + m.ty;
        // Half the box's size: absolute values pick the farthest corner whatever the signs. A 2 ×
        // 1 sprite turned by 90 degrees (a 0, b 1, c -1, d 0) gets ex 0.5 and ey 1, a box 1 wide
        // and 2 high.
        float ex = (std::fabs(m.a) * l.width + std::fabs(m.c) * l.height) / 2;
        float ey = (std::fabs(m.b) * l.width + std::fabs(m.d) * l.height) / 2;
        it.bounds = {cx - ex, cy - ey, 2 * ex, 2 * ey};
        it.layer = r->object().layer();
        // Packs the layer's rank above the sorting order so that one comparison settles both. Rank
        // 1 with order -5 gives 4294967291, still above rank 0 with order 7; this holds while
        // sortingOrder fits in 32 bits.
        it.order = static_cast<long long>(SortingLayers::OrderOf(r->sortingLayerId())) * (1LL << 32) +
                   static_cast<long long>(r->sortingOrder);
        it.serial = r->creationSerial();
        items_.push_back(it);
    });
    SortItems();
}

// Puts items_ in order of sorting order, then creation serial. It takes the cheapest way that
// fits: nothing if already sorted, a full sort if the serials are out of order, otherwise a
// counting sort.
void Renderer::SortItems() {
    auto before = [](const Item& a, const Item& b) {
        return a.order != b.order ? a.order < b.order : a.serial < b.serial;
    };
    bool sorted = true, byCreation = true;
    // One walk answers both questions and stops as soon as both answers are no.
    for (std::size_t i = 1; i < items_.size() && (sorted || byCreation); ++i) {
        sorted = sorted && !before(items_[i], items_[i - 1]);
        byCreation = byCreation && items_[i - 1].serial < items_[i].serial;
    }
    if (sorted)
        return;
    if (!byCreation) {
        std::sort(items_.begin(), items_.end(), before);
        return;
    }
    // In creation order, a stable sort by sorting order alone gives drawing order; a
    // frame holds a handful of sorting orders, so count each one's items into place.
    constexpr std::size_t kMaxOrders = 64;
    buckets_.clear();
    bucketOf_.resize(items_.size());
    std::size_t last = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const long long order = items_[i].order;
        // Neighbouring items often share an order, so the previous item's bucket is tried before
        // searching the list.
        if (last >= buckets_.size() || buckets_[last].order != order) {
            last = 0;
            while (last < buckets_.size() && buckets_[last].order != order)
                ++last;
            if (last == buckets_.size()) {
                // Past 64 distinct orders the counting is abandoned. Serials are known to rise
                // here, so a stable sort by order alone still leaves ties in creation order. The
                // limit also keeps a bucket's index within the byte stored in bucketOf_.
                if (buckets_.size() == kMaxOrders) {
                    std::stable_sort(items_.begin(), items_.end(),
                                     [](const Item& a, const Item& b) { return a.order < b.order; });
                    return;
                }
                buckets_.push_back({order, 0});
            }
        }
        // Until the totals are converted below, start holds a count of items.
        ++buckets_[last].start;
        bucketOf_[i] = static_cast<std::uint8_t>(last);
    }
    // Counts become each order's first place.
    std::vector<Bucket*> byOrder;
    // Pointers are sorted rather than the buckets, because bucketOf_ refers to buckets by
    // position. They stay valid since buckets_ no longer grows.
    for (Bucket& b : buckets_)
        byOrder.push_back(&b);
    std::sort(byOrder.begin(), byOrder.end(),
              [](const Bucket* a, const Bucket* b) { return a->order < b->order; });
    std::size_t next = 0;
    // exchange stores the running total and hands back the count: counts 3, 2, 4 become starts 0,
    // 3, 5, and next ends at 9.
    for (Bucket* b : byOrder)
        next += std::exchange(b->start, next);
    sorted_.resize(items_.size());
    // Walking forwards while each start advances keeps items of one order in creation order.
    for (std::size_t i = 0; i < items_.size(); ++i)
        sorted_[buckets_[bucketOf_[i]].start++] = items_[i];
    items_.swap(sorted_);
}

// An orthographic view is the same rectangle at every depth. A perspective one is measured at the
// sprite's distance, and a sprite level with the camera or behind it is not visible.
bool Renderer::Visible(const Camera& camera, const Item& item, Vec3 cameraPosition,
                       const Rect& orthoView) const {
    if (!camera.Draws(item.layer))
        return false;
    if (camera.orthographic)
        return Overlaps(item.bounds, orthoView);
    float distance = item.z - cameraPosition.z;
    return distance > 0 && Overlaps(item.bounds, camera.ViewRect(distance));
}

// Lists what this camera would draw, back to front, without drawing. It refills and then empties
// the items_ that Render uses, so it must not be called while cameras are being drawn.
std::vector<SpriteRenderer*> Renderer::DrawList(const Camera& camera) {
    const Camera* const only[] = {&camera};
    Gather(only);
    std::vector<SpriteRenderer*> out;
    Vec3 cp = camera.transform().position();
    Rect view = camera.ViewRect(0);
    for (const Item& it : items_)
        if (Visible(camera, it, cp, view))
            out.push_back(it.renderer);
    items_.clear();
    return out;
}

void Renderer::DrawTexture(Texture& texture, const RectInt& source, const SDL_FRect& dest, const Color& tint,
                           double angle, SDL_FPoint center, bool flipX, bool flipY) {
    Draw(texture, source, dest, Color32::From(tint), angle, center, flipX, flipY);
}

// Tries the fastest way first and falls through whenever a copy cannot be had: a blit onto the
// screen's surface, then a ready copy drawn by the renderer, then the full texture scaled by SDL.
// dest, visible and parts are relative to the current viewport.
void Renderer::Draw(Texture& texture, const RectInt& source, const SDL_FRect& dest, Color32 tint8,
                    double angle, SDL_FPoint center, bool flipX, bool flipY, const SDL_Rect& visible,
                    std::span<const RectInt> parts) {
    // Written as !(w > 0) so that a NaN size is refused too.
    if (!sdl_ || !(dest.w > 0) || !(dest.h > 0) || source.width < 1 || source.height < 1 || tint8.a == 0)
        return;
    const bool turned = angle != 0;
    if (turned)
        ++stats_.rotated;
    if (software_ && scaledCopies_) {
        const ScaledCopyKey key = CopyKey(source, dest, flipX, flipY, tint8);
        if (key.width >= 1 && key.height >= 1) {
            // Straight onto the screen's surface: the same pixels as the renderer's copy
            // (within a level of rounding), minus the walk over transparent pixels.
            if (!turned && surface_ && !drawingToTarget_ && key.tint.a < 255 && blitsAlpha_) {
                // A see-through sprite: its alpha applied while blitting the copy made
                // without it, the pixels of a copy made with it, so that an alpha that
                // changes every frame makes no copy every frame.
                ScaledCopyKey whole = key;
                whole.tint.a = 255;
                const Texture::Pixels px = texture.PrepareScaledPixels(*sdl_, whole);
                if (px.pixels) {
                    SDL_RenderFlush(sdl_);
                    SDL_Rect vp;
                    SDL_RenderGetViewport(sdl_, &vp);
                    SDL_Rect clip{vp.x, vp.y, vp.w, vp.h};
                    // A visible box of zero width means no limit was worked out, so the whole
                    // viewport is open.
                    if (visible.w > 0)
                        clip = {vp.x + visible.x, vp.y + visible.y, visible.w, visible.h};
                    const SurfaceBlit::Source from{px.pixels->data(), key.width, key.height};
                    const int x = vp.x + static_cast<int>(dest.x), y = vp.y + static_cast<int>(dest.y);
                    if (parts.empty())
                        SurfaceBlit::RunLength(from, *surface_, x, y, clip, key.tint.a, px.runs);
                    // The pieces only narrow the clip; x and y remain the whole sprite's corner,
                    // so pixels line up across pieces.
                    for (const RectInt& part : parts) {
                        const SDL_Rect piece{vp.x + part.x, vp.y + part.y, part.width, part.height};
                        SDL_Rect cut;
                        if (SDL_IntersectRect(&piece, &clip, &cut))
                            SurfaceBlit::RunLength(from, *surface_, x, y, cut, key.tint.a, px.runs);
                    }
                    return;
                }
            }
            if (!turned && surface_ && !drawingToTarget_) {
                if (SDL_Surface* copy = texture.PrepareScaledSurface(*sdl_, key, copyFormat_)) {
                    SDL_RenderFlush(sdl_); // anything the renderer still holds goes first
                    SDL_Rect vp;
                    SDL_RenderGetViewport(sdl_, &vp);
                    // As the software renderer places a copy: truncated, inside the viewport.
                    SDL_Rect d{vp.x + static_cast<int>(dest.x), vp.y + static_cast<int>(dest.y), key.width,
                               key.height};
                    SDL_Rect clip{vp.x, vp.y, vp.w, vp.h};
                    if (visible.w > 0)
                        clip = {vp.x + visible.x, vp.y + visible.y, visible.w, visible.h};
                    // The copy is blitted whole and cut by the clip. The clip belongs to the
                    // surface, so it is lifted again for whatever draws next.
                    SDL_SetClipRect(surface_, &clip);
                    SDL_BlitSurface(copy, nullptr, surface_, &d);
                    SDL_SetClipRect(surface_, nullptr);
                    return;
                }
            }
            // Turned: a ready turned copy at the nearest angle step, blitted the same way.
            // Smooth (linear) pictures keep SDL's turning, which filters.
            if (turned && surface_ && !drawingToTarget_ && texture.filter() == FilterMode::Point) {
                const int steps = RotatedCopies::StepsFor(key.width, key.height);
                // Wraps the angle into 0..1 turns before picking a step: -90 degrees becomes 0.75,
                // step 48 of 64. A value just under a full turn can round up to steps, which the
                // remainder brings back to 0.
                double turns = angle / 360.0;
                turns -= std::floor(turns);
                const int step = static_cast<int>(std::lround(turns * steps)) % steps;
                if (const RotatedCopies::Turned* copy =
                        texture.PrepareTurnedSurface(key, step, steps, center, copyFormat_)) {
                    SDL_RenderFlush(sdl_);
                    SDL_Rect vp;
                    SDL_RenderGetViewport(sdl_, &vp);
                    // Lines up the copy's pivot with the sprite's, rounded to a pixel: dest.x
                    // 10.25 and center.x 8 round to 18, and a pivotX of 12 puts the copy at 6.
                    SDL_Rect d{vp.x + static_cast<int>(std::lround(dest.x + center.x)) - copy->pivotX,
                               vp.y + static_cast<int>(std::lround(dest.y + center.y)) - copy->pivotY,
                               copy->surface->w, copy->surface->h};
                    // visible is not consulted because HideOccluded passes over turned sprites.
                    SDL_Rect clip{vp.x, vp.y, vp.w, vp.h};
                    SDL_SetClipRect(surface_, &clip);
                    SDL_BlitSurface(copy->surface, nullptr, surface_, &d);
                    SDL_SetClipRect(surface_, nullptr);
                    return;
                }
            }
            // Source block, flips and tint are already part of the key and so of the copy, hence
            // the null source and no flip below.
            if (SDL_Texture* copy = texture.PrepareScaled(*sdl_, key)) {
                // The size comes from the key in whole pixels, so the copy is drawn one to one
                // rather than scaled a second time.
                SDL_FRect d{dest.x, dest.y, static_cast<float>(key.width), static_cast<float>(key.height)};
                if (turned)
                    SDL_RenderCopyExF(sdl_, copy, nullptr, &d, angle, &center, SDL_FLIP_NONE);
                else
                    SDL_RenderCopyF(sdl_, copy, nullptr, &d);
                return;
            }
        }
    }
    SDL_Texture* t = texture.Prepare(*sdl_);
    if (!t)
        return;
    // Colour and alpha stay set on the texture, which other sprites may share, so they are set
    // before every draw.
    SDL_SetTextureColorMod(t, tint8.r, tint8.g, tint8.b);
    SDL_SetTextureAlphaMod(t, tint8.a);
    // Source blocks count rows from the bottom, SDL from the top: in a 64 high texture, y 0 with
    // height 16 becomes row 48.
    SDL_Rect src{source.x, texture.height() - source.y - source.height, source.width, source.height};
    if (!turned && !flipX && !flipY) {
        SDL_RenderCopyF(sdl_, t, &src, &dest);
        return;
    }
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(sdl_, t, &src, &dest, angle, &center, static_cast<SDL_RendererFlip>(flip));
}

// Splits the item's matrix into scale, turn and mirroring, projects it into viewport pixels and
// appends the result to placed_. Nothing is added for a sprite of zero size or where the view has
// no positive height.
void Renderer::Place(const Item& item, const Camera& camera, Vec3 cp, float viewWidth, float viewHeight) {
    const Sprite& sprite = *item.sprite;
    const Affine2& m = item.matrix;
    float sx, sy, degrees = 0;
    const float eps = 1e-6f;
    // With next to no turn, the signed scales are read directly and the angle stays exactly 0,
    // which the ready copies need. A scale of -1 in x thus stays a mirroring instead of becoming a
    // half turn.
    if (std::fabs(m.b) <= eps * std::fabs(m.a) && std::fabs(m.c) <= eps * std::fabs(m.d)) {
        sx = m.a;
        sy = m.d;
    } else {
        sx = std::hypot(m.a, m.b);
        if (sx <= 0)
            return;
        // The determinant over sx carries the mirroring in its sign: a 0, b 1, c -1, d 0 gives sy
        // 1 at 90 degrees, while c 1 gives sy -1.
        sy = (m.a * m.d - m.b * m.c) / sx;
        degrees = std::atan2(m.b, m.a) * kRadToDeg;
    }
    if (sx == 0 || sy == 0)
        return;
    // A flip and a negative scale cancel out.
    const bool mirrorX = item.flipX != (sx < 0);
    const bool mirrorY = item.flipY != (sy < 0);
    Rect l = sprite.localBounds();
    // Mirroring goes around the pivot, not the picture's middle: x from -1 to 3 becomes -3 to 1.
    float x0 = mirrorX ? -l.xMax() : l.x, x1 = mirrorX ? -l.x : l.xMax();
    float y0 = mirrorY ? -l.yMax() : l.y, y1 = mirrorY ? -l.y : l.yMax();
    const float halfHeight = camera.HalfHeightAt(item.z - cp.z);
    if (!(halfHeight > 0))
        return;
    const float k = viewHeight / (2 * halfHeight); // pixels per world unit
    const float px = (m.tx - cp.x) * k + viewWidth / 2;
    // World y points up and screen y down. With a view 600 high and a half height of 5, k is 60,
    // and a sprite 2 units above the camera lands at 300 - 120 = 180.
    const float py = viewHeight / 2 - (m.ty - cp.y) * k;
    const float ax = std::fabs(sx) * k, ay = std::fabs(sy) * k;
    SDL_FRect dest{px + x0 * ax, py - y1 * ay, (x1 - x0) * ax, (y1 - y0) * ay};
    SDL_FPoint center{px - dest.x, py - dest.y};
    // The angle is negated because the matrix turns counterclockwise with y up, while SDL turns
    // clockwise.
    placed_.push_back(
        {sprite.texture().get(), sprite.pixelRect(), dest, item.tint, -degrees, center, mirrorX, mirrorY});
}

// Walks placed_ from front to back, gathering opaque pixels in coverage_, and marks sprites whose
// painted pixels are all covered already. Returns false when positions cannot be predicted; only
// after true does coverage_ describe this camera.
bool Renderer::HideOccluded(int viewWidth, int viewHeight, int& hidden) {
    hidden = 0;
    // Only where a sprite lands exactly where this knows: an unturned ready copy,
    // blitted at its truncated position, on the software renderer's screen.
    if (!software_ || !scaledCopies_ || drawingToTarget_ || placed_.empty())
        return false;
    coverage_.Reset(viewWidth, viewHeight);
    parts_.clear();
    const Uint32 format = surface_ ? copyFormat_ : 0;
    for (auto p = placed_.rbegin(); p != placed_.rend(); ++p) {
        // Sprites skipped here, turned ones among them, are neither hidden nor counted as cover.
        if (p->angle != 0 || !(p->dest.w > 0) || !(p->dest.h > 0) || p->source.width < 1 ||
            p->source.height < 1 || p->tint.a == 0)
            continue;
        ScaledCopyKey key = CopyKey(p->source, p->dest, p->flipX, p->flipY, p->tint);
        if (key.width < 1 || key.height < 1)
            continue;
        // A see-through sprite is drawn from the copy without its alpha (see Draw):
        // that copy paints a box at least as large, and covers nothing.
        const bool seeThrough = key.tint.a < 255 && blitsAlpha_;
        if (seeThrough)
            key.tint.a = 255;
        const OpaqueShape* shape = seeThrough ? p->texture->PrepareScaledPixelsShape(*sdl_, key)
                                              : p->texture->PrepareScaledShape(*sdl_, key, format);
        if (!shape)
            continue;
        // Must truncate as Draw does: 10.7 becomes 10 in both. Rounding to 11 here would mark a
        // column as covered that the blit leaves open.
        const int x = static_cast<int>(p->dest.x), y = static_cast<int>(p->dest.y);
        const RectInt& ink = shape->inked();
        const RectInt open = coverage_.UncoveredBox(x + ink.x, y + ink.y, ink.width, ink.height);
        if (open.width == 0) {
            p->hidden = true;
            ++hidden;
            continue;
        }
        // Drawn only where it may show: the rest will be under opaque pixels. A side
        // that coverage does not cut stays the copy's own (or the viewport's), since
        // SDL blits a run-length copy cut at its edges more slowly.
        const int inkX0 = std::max(x + ink.x, 0), inkX1 = std::min(x + ink.x + ink.width, viewWidth);
        const int inkY0 = std::max(y + ink.y, 0), inkY1 = std::min(y + ink.y + ink.height, viewHeight);
        // Say the sprite paints columns 10 to 50 of a 100 wide view and 10 to 30 are covered: x0
        // becomes 30, while the uncut right side goes out to 100.
        const int x0 = open.x > inkX0 ? open.x : 0,
                  x1 = open.x + open.width < inkX1 ? open.x + open.width : viewWidth;
        const int y0 = open.y > inkY0 ? open.y : 0,
                  y1 = open.y + open.height < inkY1 ? open.y + open.height : viewHeight;
        p->visible = {x0, y0, x1 - x0, y1 - y0};
        if (!seeThrough) {
            // Marked only after its own test, or the sprite would hide itself.
            coverage_.Mark(*shape, x, y);
            continue;
        }
        // A see-through sprite blends every pixel it paints: where opaque sprites in
        // front will paint over it, it is not blitted at all.
        const std::size_t begin = parts_.size();
        // All sprites' pieces share one list. Positions are stored instead of pointers because the
        // list may move as it grows.
        coverage_.UncoveredIn({x + ink.x, y + ink.y, ink.width, ink.height}, parts_);
        p->partsBegin = static_cast<int>(begin);
        p->partsEnd = static_cast<int>(parts_.size());
    }
    return true;
}

// Draws one camera from the items_ Gather left: choose the target, place the visible sprites, find
// the hidden ones, clear, then draw. Clearing waits for the hiding step because that tells which
// pixels need it.
void Renderer::DrawCamera(Camera& camera) {
    SDL_Texture* target = nullptr;
    if (camera.targetTexture) {
        target = camera.targetTexture->Prepare(*sdl_);
        if (!target)
            return;
    }
    SDL_SetRenderTarget(sdl_, target);
    // Set before anything is placed, since HideOccluded and Draw use it to stay off the screen's
    // surface when the camera draws into a texture.
    drawingToTarget_ = target != nullptr;
    SDL_Rect vp = ViewportRect(camera);
    if (vp.w <= 0 || vp.h <= 0)
        return;
    SDL_RenderSetViewport(sdl_, &vp);
    const Vec3 cp = camera.transform().position();
    const Rect view = camera.ViewRect(0);
    const float w = static_cast<float>(vp.w), h = static_cast<float>(vp.h);
    placed_.clear();
    // items_ is in drawing order, so placed_ comes out back to front, as HideOccluded's reverse
    // walk expects.
    for (const Item& it : items_) {
        if (!Visible(camera, it, cp, view)) {
            ++stats_.culled;
            continue;
        }
        Place(it, camera, cp, w, h);
    }
    // Hiding pays where sprites pile up or a backdrop covers the view (its clear then
    // goes). A view of scattered sprites hides next to nothing: it is drawn without
    // the walk for a while (the picture is the same either way), then looked at again.
    constexpr int kRestFrames = 30;
    constexpr float kMostlyCovered = 0.9f;
    bool hiding = false;
    // The countdown is kept on the camera, so one scattered view does not stop another from
    // hiding.
    if (occlusionCulling_ && camera.hidingRest_ > 0) {
        --camera.hidingRest_;
    } else if (occlusionCulling_) {
        int hidden = 0;
        hiding = HideOccluded(vp.w, vp.h, hidden);
        // Rests when fewer than one sprite in fifty was hidden and the view is not mostly covered:
        // of 200 placed, 3 hidden gives 150 < 200 and rests, 4 does not.
        if (hiding && hidden * 50 < static_cast<int>(placed_.size()) &&
            coverage_.CoveredShare() <= kMostlyCovered)
            camera.hidingRest_ = kRestFrames;
    }
    if (camera.clearMode == CameraClear::SolidColor) {
        const Color32 background = Color32::From(camera.backgroundColor);
        // Opaque pixels will cover the rest; clearing a scattered remainder piece by
        // piece only pays once nearly all of the view is covered.
        if (hiding && coverage_.CoveredShare() > kMostlyCovered) {
            // coverage_ may be read here only because hiding is true; for a resting camera it
            // would still hold an earlier walk.
            coverage_.Uncovered(uncovered_);
            Clear(uncovered_, background);
        } else {
            SDL_Rect all{0, 0, vp.w, vp.h};
            // Null clears the whole target. A smaller viewport passes its own rectangle, because
            // SDL_RenderClear ignores the viewport and would wipe what other cameras drew.
            Clear(CoversTarget(camera) ? nullptr : &all, background);
        }
    }
    for (const Placed& p : placed_) {
        if (p.hidden) {
            ++stats_.occluded;
            continue;
        }
        Draw(*p.texture, p.source, p.dest, p.tint, p.angle, p.center, p.flipX, p.flipY, p.visible,
             std::span<const RectInt>(parts_).subspan(static_cast<std::size_t>(p.partsBegin),
                                                      static_cast<std::size_t>(p.partsEnd - p.partsBegin)));
        ++stats_.drawn;
    }
    placed_.clear();
    SDL_RenderSetViewport(sdl_, nullptr);
    drawingToTarget_ = false;
}

// Replaces pixels, alpha included, instead of blending. area is relative to the viewport; null
// means the entire target.
void Renderer::Clear(const SDL_Rect* area, Color32 c) {
    if (surface_ && !SDL_GetRenderTarget(sdl_)) {
        SDL_RenderFlush(sdl_);
        SDL_Rect r{0, 0, surface_->w, surface_->h};
        if (area) {
            SDL_Rect vp;
            SDL_RenderGetViewport(sdl_, &vp);
            SDL_Rect want{vp.x + area->x, vp.y + area->y, area->w, area->h};
            // Raw writes have no clipping of their own, so the rectangle is cut to the surface
            // first.
            if (!SDL_IntersectRect(&want, &r, &r))
                return;
        }
        const Uint32 value = SDL_MapRGBA(surface_->format, c.r, c.g, c.b, c.a);
        auto* base = static_cast<Uint8*>(surface_->pixels);
        // Rows are stepped in bytes by pitch, which can be larger than the width times four.
        for (int y = r.y; y < r.y + r.h; ++y)
            std::fill_n(reinterpret_cast<Uint32*>(base + static_cast<std::ptrdiff_t>(y) * surface_->pitch) +
                            r.x,
                        r.w, value);
        return;
    }
    SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
    if (!area) {
        SDL_RenderClear(sdl_);
        return;
    }
    // Unlike SDL_RenderClear, a filled rectangle obeys the blend mode, so a see-through colour
    // would otherwise mix with the old pixels.
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(sdl_, area);
}

// The same for many pieces, with one flush and one viewport lookup for them all; an empty list
// clears nothing.
void Renderer::Clear(std::span<const RectInt> areas, Color32 c) {
    if (surface_ && !SDL_GetRenderTarget(sdl_)) {
        SDL_RenderFlush(sdl_);
        SDL_Rect vp;
        SDL_RenderGetViewport(sdl_, &vp);
        const SDL_Rect whole{0, 0, surface_->w, surface_->h};
        const Uint32 value = SDL_MapRGBA(surface_->format, c.r, c.g, c.b, c.a);
        auto* base = static_cast<Uint8*>(surface_->pixels);
        for (const RectInt& a : areas) {
            const SDL_Rect want{vp.x + a.x, vp.y + a.y, a.width, a.height};
            SDL_Rect r;
            if (!SDL_IntersectRect(&want, &whole, &r))
                continue;
            for (int y = r.y; y < r.y + r.h; ++y)
                std::fill_n(
                    reinterpret_cast<Uint32*>(base + static_cast<std::ptrdiff_t>(y) * surface_->pitch) + r.x,
                    r.w, value);
        }
        return;
    }
    SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    for (const RectInt& a : areas) {
        const SDL_Rect r{a.x, a.y, a.width, a.height};
        SDL_RenderFillRect(sdl_, &r);
    }
}

// Runs the passes by order over the finished cameras. AddPass and RemovePass leave the list's
// layout alone while inPasses_ is set, so the loop's index stays right even if a pass calls them.
void Renderer::RunPasses() {
    inPasses_ = true;
    for (std::size_t i = 0; i < passes_.size(); ++i) {
        if (passes_[i].removed)
            continue;
        // Reset before each pass, since the one before may have left its own target or viewport
        // behind.
        SDL_SetRenderTarget(sdl_, nullptr);
        SDL_RenderSetViewport(sdl_, nullptr);
        passes_[i].pass(*sdl_);
    }
    inPasses_ = false;
    std::erase_if(passes_, [](const PassEntry& p) { return p.removed; });
    // Newcomers are sorted in by order only now and first run in the next frame.
    for (auto& e : added_)
        Insert(std::move(e));
    added_.clear();
}

void Renderer::Render() {
    // Reset before Gather, which already counts culled sprites.
    stats_ = {};
    if (!sdl_)
        return;
    const auto start = std::chrono::steady_clock::now();
    auto cams = CamerasInOrder();
    stats_.cameras = static_cast<int>(cams.size());
    Gather(cams);
    // The screen starts black unless the first camera drawing on it clears all of it.
    auto firstOnScreen = std::find_if(cams.begin(), cams.end(), [](Camera* c) { return !c->targetTexture; });
    // With no camera on the screen at all, it is still cleared, so passes draw over black and not
    // over the last frame.
    if (firstOnScreen == cams.end() || (*firstOnScreen)->clearMode != CameraClear::SolidColor ||
        !CoversTarget(**firstOnScreen)) {
        SDL_SetRenderTarget(sdl_, nullptr);
        SDL_RenderSetViewport(sdl_, nullptr);
        Clear(nullptr, Color32{0, 0, 0, 255});
    }
    for (Camera* c : cams)
        DrawCamera(*c);
    // The last camera may have drawn into a texture; this puts the screen back even when there are
    // no passes.
    SDL_SetRenderTarget(sdl_, nullptr);
    SDL_RenderSetViewport(sdl_, nullptr);
    RunPasses();
    items_.clear();
    // Wall-clock time for the whole frame, passes included.
    stats_.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace rt
