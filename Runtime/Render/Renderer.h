#pragma once
// The frame's drawing stage. Cameras are drawn by depth (lower first), each into
// its target texture or onto the screen; then the overlay passes run in order
// (the UI's canvases, then the debug overlay). It draws on whatever SDL renderer
// the platform attached: a window's or a headless software renderer.
//
// On a software renderer a scaled, flipped or tinted sprite is drawn from a copy
// made once at its drawn size (see Texture::PrepareScaled): the renderer's own
// scaling and blending per draw costs several times more than a plain copy. There a
// camera's sprites are also walked front to back first, and a sprite whose painted
// pixels all lie under opaque pixels of sprites in front of it is not drawn (nor the
// camera's clear, when opaque pixels cover the whole viewport): the picture is the
// same, and a crowd of overlapping fish costs what its visible part does.
#include "Runtime/Core/Host.h"
#include "Runtime/Core/Math.h"
#include "Runtime/Render/Color32.h"
#include "Runtime/Render/CoverageGrid.h"

#include <SDL.h>

#include <functional>
#include <span>
#include <vector>

namespace rt {

class Camera;
class Sprite;
class SpriteRenderer;
class Texture;

class Renderer final : public HostModule {
public:
    using Pass = std::function<void(SDL_Renderer&)>;

    struct Stats {
        int cameras = 0;
        int drawn = 0;           // sprite draws, over all cameras
        int culled = 0;          // sprites outside a camera's view or culling mask
        int occluded = 0;        // sprites not drawn: hidden behind opaque sprites in front
        int rotated = 0;         // draws that took the rotating path
        double milliseconds = 0; // the whole of the last Render, passes included
    };

    ~Renderer() override;

    // The platform hands over its renderer; Detach (or attaching another) drops
    // every texture made on the previous one. A software renderer's surface, when
    // given, is cleared directly: SDL's fill bypasses the cache, which makes every
    // blend onto the cleared screen wait for memory. Attaching the same renderer
    // again only takes the surface (a window's changes when it is resized).
    void Attach(SDL_Renderer& renderer, SDL_Surface* surface = nullptr);
    void Detach();
    SDL_Renderer* sdl() const { return sdl_; }
    // The software renderer's screen surface, while the screen is the target (the
    // overlay passes draw there): null otherwise. Direct blits onto it flush the
    // renderer first (SDL_RenderFlush).
    SDL_Surface* screenSurface() const { return drawingToTarget_ ? nullptr : surface_; }
    bool software() const { return software_; }
    // Scaled copies are used on software renderers; benchmarks may switch them.
    void SetScaledCopies(bool on) { scaledCopies_ = on; }
    // Hiding sprites behind opaque ones (on by default); tests and benchmarks compare.
    void SetOcclusionCulling(bool on) { occlusionCulling_ = on; }

    // Overlay passes run after the cameras, lower order first (equal orders in the
    // order added), with the screen as target and the full viewport. Returns an id
    // for RemovePass; removing during the passes takes effect at once.
    int AddPass(int order, Pass pass);
    void RemovePass(int id);

    // The enabled cameras in drawing order, and the sprites one of them draws, in
    // drawing order, without those it culls.
    std::vector<Camera*> CamerasInOrder() const;
    std::vector<SpriteRenderer*> DrawList(const Camera& camera);

    // Draws part of a texture (pixels, bottom-left origin) into a rectangle of the
    // current target in renderer coordinates (top-left origin), tinted, mirrored,
    // and turned clockwise by angle degrees about center (relative to dest).
    void DrawTexture(Texture& texture, const RectInt& source, const SDL_FRect& dest, const Color& tint,
                     double angle = 0, SDL_FPoint center = {0, 0}, bool flipX = false, bool flipY = false);

    const Stats& stats() const { return stats_; }

    void Render() override;

private:
    // What drawing needs of a sprite renderer, read once while its object is at hand.
    struct Item {
        SpriteRenderer* renderer;
        const Sprite* sprite;
        Affine2 matrix;
        Rect bounds;
        float z;
        int layer;
        long long order; // sorting layer order, then sorting order
        std::uint64_t serial;
        Color32 tint;
        bool flipX, flipY;
    };
    // A sprite placed for drawing: DrawTexture's arguments.
    struct Placed {
        Texture* texture;
        RectInt source;
        SDL_FRect dest;
        Color32 tint;
        double angle;
        SDL_FPoint center;
        bool flipX, flipY;
        bool hidden = false;
        SDL_Rect visible{}; // when w > 0: only this part of the viewport can still show
        // A see-through sprite partly behind opaque ones: the only parts of the viewport
        // where it can still show, parts_[partsBegin, partsEnd) (none: all of visible).
        int partsBegin = 0, partsEnd = 0;
    };
    struct PassEntry {
        int id;
        int order;
        Pass pass;
        bool removed = false;
    };

    // The sprites to draw, without those outside every one of these cameras' views.
    // It only reads the cameras: DrawList hands it the one it was given.
    void Gather(std::span<const Camera* const> cameras);
    void SortItems();
    bool Visible(const Camera& camera, const Item& item, Vec3 cameraPosition, const Rect& orthoView) const;
    void DrawCamera(Camera& camera);
    // visible: the part of the viewport it may be cut to (when w > 0).
    // parts: where a see-through sprite can still show, when not empty (see Placed).
    void Draw(Texture& texture, const RectInt& source, const SDL_FRect& dest, Color32 tint, double angle,
              SDL_FPoint center, bool flipX, bool flipY, const SDL_Rect& visible = {},
              std::span<const RectInt> parts = {});
    void Place(const Item& item, const Camera& camera, Vec3 cameraPosition, float viewWidth,
               float viewHeight);
    // Marks the placed sprites hidden behind opaque ones in front and fills coverage_;
    // false when it cannot here (coverage_ unset).
    bool HideOccluded(int viewWidth, int viewHeight, int& hidden);
    void RunPasses();
    void Clear(const SDL_Rect* area, Color32 color);           // the current target
    void Clear(std::span<const RectInt> areas, Color32 color); // parts of the current viewport
    void Insert(PassEntry entry);
    void SetSurface(SDL_Surface* surface);

    SDL_Renderer* sdl_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    Uint32 copyFormat_ = 0;   // the pixel format of copies blitted onto surface_
    bool blitsAlpha_ = false; // see-through sprites blitted by SurfaceBlit onto surface_
    bool software_ = false;
    bool drawingToTarget_ = false; // a camera with a render texture is drawing
    bool scaledCopies_ = true;
    bool occlusionCulling_ = true;
    std::vector<Item> items_;
    std::vector<Rect> views_; // Gather's scratch
    struct Bucket {
        long long order;
        std::size_t start; // first a count
    };
    std::vector<Item> sorted_; // the sort's scratch
    std::vector<Bucket> buckets_;
    std::vector<std::uint8_t> bucketOf_;
    std::vector<Placed> placed_;
    CoverageGrid coverage_;
    std::vector<RectInt> uncovered_;
    std::vector<RectInt> parts_; // see Placed
    std::vector<PassEntry> passes_;
    std::vector<PassEntry> added_; // added while the passes run
    int nextPassId_ = 1;
    bool inPasses_ = false;
    Stats stats_;
};

} // namespace rt
