/*
 * Paints four small pictures with the shape painter and hands them out as sprites by name. A
 * request goes through the resource store's cache under a "puzzle/" key; the maker given to it
 * picks the drawing function, and Make turns the painted floats into a texture and then a sprite.
 * The hole, the rim and the shadow share one side length, so they line up when laid over each
 * other.
 */
#include "Content/Art/PuzzleArt.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Core/ResourceStore.h"
#include "Runtime/Render/Color32.h"
#include "Runtime/Render/PixelImage.h"
#include "Runtime/Render/ShapePainter.h"
#include "Runtime/Render/Sprite.h"
#include "Runtime/Render/Texture.h"

#include <cmath>
#include <vector>

namespace game {

namespace {

// The side in whole pixels. Rounding matters because the float product can land just below a whole
// number, and a plain cast would then lose a pixel.
int PieceSide() { return static_cast<int>(std::lround(PuzzleArt::kPieceSize * PuzzleArt::kPixelsPerUnit)); }

// A hole cut out of the picture: deep water inside, darker towards the upper edge
// as if the rim cast a shadow, a bright dashed outline so it reads on any picture.
rt::PixelImage DrawHole(int side) {
    rt::PixelImage img(side, side);
    rt::ShapePainter p(img);
    const float s = static_cast<float>(side);
    p.FillRoundedRect(0, 0, s, s, s * 0.06f, rt::Solid({0.9f, 0.96f, 1, 0.95f}));
    // Inset by 3 px on each side, so the pale square painted first stays visible as a 3 px rim,
    // the same width as the dashes.
    p.FillRoundedRect(
        3, 3, s - 6, s - 6, s * 0.05f,
        rt::VerticalGradient(3, {0.01f, 0.02f, 0.05f, 0.97f}, s - 3, {0.04f, 0.09f, 0.16f, 0.93f}));
    // Dashes along the rim, gold on the white, so the outline is unmistakable.
    const float dash = s / 10;
    // Every second tenth of a side gets a dash, shifted by half a dash so that both ends keep an
    // equal gap. With s = 200 the dashes are 20 long and start at 10, 50, 90, 130 and 170; the
    // last ends at 190.
    for (int i = 0; i < 10; i += 2) {
        float a = i * dash + dash * 0.5f;
        p.FillRoundedRect(a, 0, dash, 3, 1, rt::Solid({1, 0.8f, 0.25f, 1}));
        p.FillRoundedRect(a, s - 3, dash, 3, 1, rt::Solid({1, 0.8f, 0.25f, 1}));
        p.FillRoundedRect(0, a, 3, dash, 1, rt::Solid({1, 0.8f, 0.25f, 1}));
        p.FillRoundedRect(s - 3, a, 3, dash, 1, rt::Solid({1, 0.8f, 0.25f, 1}));
    }
    // A faint glint in the water of the hole.
    p.FillEllipse(s * 0.5f, s * 0.62f, s * 0.28f, s * 0.12f, 0, rt::Solid({0.3f, 0.6f, 0.9f, 0.08f}));
    return img;
}

// A tile's rim: light on the upper left, shade on the lower right, clear inside.
rt::PixelImage DrawRim(int side) {
    rt::PixelImage img(side, side);
    rt::ShapePainter p(img);
    const float s = static_cast<float>(side);
    p.StrokeRoundedRect(1, 1, s - 2, s - 2, s * 0.05f, 3, rt::Solid({1, 1, 1, 0.9f}));
    p.FillRoundedRect(4, 4, s - 8, 3, 1, rt::Solid({1, 1, 1, 0.35f}));
    p.FillRoundedRect(4, 4, 3, s - 8, 1, rt::Solid({1, 1, 1, 0.35f}));
    // Starting at s - 7 with a width of 3 leaves 4 px to the far edge, which mirrors the light
    // bands' 4 px from the near edge.
    p.FillRoundedRect(4, s - 7, s - 8, 3, 1, rt::Solid({0, 0, 0, 0.3f}));
    p.FillRoundedRect(s - 7, 4, 3, s - 8, 1, rt::Solid({0, 0, 0, 0.3f}));
    return img;
}

rt::PixelImage DrawShadow(int side) {
    rt::PixelImage img(side, side);
    rt::ShapePainter p(img);
    const float s = static_cast<float>(side);
    // Four faint squares inset by 0, 3, 6 and 9 px lie on top of each other, so the shade is
    // weakest at the edge and builds up in steps towards the middle.
    for (int i = 0; i < 4; ++i) {
        float inset = static_cast<float>(i) * 3;
        p.FillRoundedRect(inset, inset, s - 2 * inset, s - 2 * inset, s * 0.08f,
                          rt::Solid({0, 0.02f, 0.06f, 0.14f}));
    }
    return img;
}

rt::PixelImage DrawLensRim(int side) {
    rt::PixelImage img(side, side);
    rt::ShapePainter p(img);
    const float s = static_cast<float>(side);
    p.StrokeRoundedRect(2, 2, s - 4, s - 4, s * 0.08f, s * 0.035f,
                        rt::VerticalGradient(0, {1, 0.9f, 0.55f, 1}, s, {0.75f, 0.5f, 0.2f, 1}));
    // A thin dark line, moved inwards by the width of the gold stroke: about 9 px at a side of
    // 256. Both places use the factor 0.035, so change them together.
    p.StrokeRoundedRect(2 + s * 0.035f, 2 + s * 0.035f, s - 4 - s * 0.07f, s - 4 - s * 0.07f, s * 0.06f, 2,
                        rt::Solid({0.2f, 0.12f, 0.05f, 0.8f}));
    // A glint across the glass's upper left.
    p.FillEllipse(s * 0.3f, s * 0.22f, s * 0.16f, s * 0.035f, -30, rt::Solid({1, 1, 1, 0.28f}));
    return img;
}

std::shared_ptr<rt::Sprite> Make(const std::string& name, const rt::PixelImage& image, float pixelsPerUnit) {
    std::vector<rt::Color32> pixels;
    pixels.reserve(image.pixels().size());
    for (const rt::Color& c : image.pixels())
        pixels.push_back(rt::Color32::From(c));
    auto texture = rt::Texture::FromTopDown(image.width(), image.height(), pixels, name);
    // The null is passed on to the caller, which logs it.
    if (!texture)
        return nullptr;
    return rt::Sprite::Whole(texture, pixelsPerUnit, name);
}

} // namespace

std::shared_ptr<rt::Sprite> PuzzleArt::Sprite(const std::string& name) {
    // Draws just the picture asked for; a name that matches no branch falls through to null.
    auto make = [&]() -> std::shared_ptr<rt::Sprite> {
        if (name == "puzzle_hole")
            return Make(name, DrawHole(PieceSide()), kPixelsPerUnit);
        if (name == "puzzle_rim")
            return Make(name, DrawRim(PieceSide()), kPixelsPerUnit);
        if (name == "puzzle_shadow")
            return Make(name, DrawShadow(PieceSide()), kPixelsPerUnit);
        if (name == "lens_rim")
            return Make(name, DrawLensRim(256), 100);
        return nullptr;
    };
    auto sprite = rt::ResourceStore::Instance().Cached<rt::Sprite>("puzzle/" + name, make);
    if (!sprite)
        rt::Log::Error("PuzzleArt: no picture named " + name);
    return sprite;
}

} // namespace game
