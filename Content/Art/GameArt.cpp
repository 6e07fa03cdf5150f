#include "Content/Art/GameArt.h"

#include "Content/Art/DeviceArt.h"
#include "Content/Art/EventArt.h"
#include "Content/Art/FishArt.h"
#include "Content/Art/SceneArt.h"
#include "Runtime/Core/Float4.h"
#include "Runtime/Core/GeneratorRegistry.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/ResourceStore.h"
#include "Runtime/Core/WorkerPool.h"
#include "Runtime/Render/Color32.h"
#include "Runtime/Render/PixelResampler.h"
#include "Runtime/Render/ShapePainter.h"
#include "Runtime/Render/Sprite.h"
#include "Runtime/Render/Texture.h"

#include <functional>
#include <map>
#include <optional>

namespace game {

namespace {

// The picture centred on a larger, clear canvas.
rt::PixelImage Padded(const rt::PixelImage& picture, int width, int height) {
    rt::PixelImage out(width, height);
    const int x0 = (width - picture.width()) / 2, y0 = (height - picture.height()) / 2;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (out.Contains(x0 + x, y0 + y))
                out.at(x0 + x, y0 + y) = picture.at(x, y);
    return out;
}

// A large picture painted in bands of rows side by side, each band with every shape.
struct Banded {
    int width, height;
    std::function<void(rt::ShapePainter&)> paint;
};

struct Recipe {
    std::function<rt::PixelImage()> draw; // or, for large pictures, banded
    float pixelsPerUnit;
    rt::Vec2 pivot{0.5f, 0.5f};
    // Painted this many times smaller and enlarged smoothly: for large, soft pictures.
    float enlarge = 1;
    Banded banded{};
};

Recipe Sea(int width, int height, art::SeaPalette palette, std::uint32_t seed, float enlarge = 1) {
    return {{}, 50, {0.5f, 0.5f}, enlarge, {width, height, [=](rt::ShapePainter& p) {
                                                art::PaintSea(p, width, height, palette, seed);
                                            }}};
}

const std::map<std::string, Recipe>& Recipes() {
    using namespace art;
    constexpr int FW = 256, FH = 160;
    constexpr float FP = GameArt::kFishPixelsPerUnit;
    static const std::map<std::string, Recipe> recipes = {
        {"fish_1", {[] { return DrawFish(MinnowLook(), FW, FH); }, FP}},
        {"fish_2", {[] { return DrawFish(TangLook(), FW, FH); }, FP}},
        {"fish_3", {[] { return DrawFish(AngelLook(), FW, FH); }, FP}},
        {"fish_4", {[] { return DrawFish(SnapperLook(), FW, FH); }, FP}},
        {"fish_5", {[] { return DrawFish(SharkLook(), FW, FH); }, FP}},
        {"fish_6", {[] { return DrawFish(GreatSharkLook(), FW, FH); }, FP}},
        // The player's pictures are as tall as the blind box's disguise is made for
        // each: 4.3 units at scale 1 for levels 1 and 2, 9.8 at level 3 and 5 from
        // level 4. The level-3 fish is drawn 5 units tall inside its taller picture,
        // so the fish grows a little at each change instead of doubling, and a
        // disguise made from a picture is as big as the player drawing it.
        {"player_0", {[] { return DrawFish(PlayerLook(0), FW, FH); }, FP}},
        {"player_3", {[] { return Padded(DrawFish(PlayerLook(1), FW, FH), 502, 314); }, 314 / 9.8f}},
        {"player_4", {[] { return DrawFish(PlayerLook(2), FW, FH); }, FH / 5.0f}},
        {"bully", {[] { return DrawFish(BullyLook(), FW, FH); }, FP}},
        {"bigfish", {[] { return DrawFish(BigFishLook(), 512, 320); }, 64}},
        {"bullet", {[] { return DrawBullet(48); }, 160 / kWorldUnit}},
        {"heart_full", {[] { return DrawHeart(64, false); }, 100}},
        {"heart_hollow", {[] { return DrawHeart(64, true); }, 100}},
        {"bg_reef", Sea(1600, 500, ReefPalette(), 11)},
        // The same reef for a level about two and a half views wide, shown at its own
        // size (68 x 27 units): the puzzle cuts its pieces where the picture is shown.
        {"bg_reef_wide", Sea(1360, 540, ReefPalette(), 11, 2.5f)},
        {"bg_kelp", Sea(1600, 500, KelpPalette(), 23)},
        {"bg_trench", Sea(1600, 500, TrenchPalette(), 37)},
        {"bg_belly", Sea(1600, 500, BellyPalette(), 41)},
        {"bg_lagoon", Sea(1600, 500, LagoonPalette(), 53)},
        {"panel",
         {[] {
              return DrawPanel(256, 256, {0.04f, 0.14f, 0.3f, 0.92f}, {0.55f, 0.85f, 1, 1}, 28);
          },
          100}},
        {"panel_light",
         {[] {
              return DrawPanel(256, 256, {0.1f, 0.3f, 0.5f, 0.75f}, {0.8f, 0.95f, 1, 0.9f}, 20);
          },
          100}},
        {"button_blue",
         {[] {
              return DrawButton(256, 72, {0.15f, 0.55f, 0.95f});
          },
          100}},
        {"button_green",
         {[] {
              return DrawButton(256, 72, {0.2f, 0.75f, 0.35f});
          },
          100}},
        {"button_orange",
         {[] {
              return DrawButton(256, 72, {0.98f, 0.55f, 0.15f});
          },
          100}},
        {"button_grey",
         {[] {
              return DrawButton(256, 72, {0.45f, 0.5f, 0.58f});
          },
          100}},
        // Actions that cannot be undone: never the orange of the way on.
        {"button_red",
         {[] {
              return DrawButton(256, 72, {0.82f, 0.2f, 0.2f});
          },
          100}},
        {"disc",
         {[] {
              return DrawDisc(192, {0.1f, 0.25f, 0.45f, 0.45f}, {1, 1, 1, 0.55f});
          },
          100}},
        {"knob",
         {[] {
              return DrawDisc(96, {0.85f, 0.92f, 1, 0.85f}, {1, 1, 1, 1});
          },
          100}},
        {"pause_icon", {[] { return DrawPauseIcon(128); }, 100}},
        {"bubble", {[] { return DrawBubble(32); }, 100}},
        // 2.6 x 1.6 units at scale 1: over the player's fish, which carries it.
        {"player_marker", {[] { return DrawPlayerMarker(64, 40); }, 64 / 2.6f}},
        {"event_badge", {[] { return DrawStarBadge(192); }, 100}},
        {"lock", {[] { return DrawLock(128); }, 100}},
        {"star_earned", {[] { return DrawStar(96, true); }, 100}},
        {"star_unearned", {[] { return DrawStar(96, false); }, 100}},
        // The event effects: sizes in world units at scale 1 follow from the pixels per unit.
        {"teleport_block", {[] { return DrawTeleportBlock(128); }, 128}},
        {"mirror_pane", {[] { return DrawMirrorPane(96, 384); }, 96 / 2.0f}},
        {"current_streak", {[] { return DrawCurrentStreak(128, 16); }, 64}},
        {"teleport_ring", {[] { return DrawTeleportRing(128); }, 128 / 3.0f}},
        {"hit_spark", {[] { return DrawHitSpark(96); }, 96 / 2.5f}},
        // The level devices: a portal 4 units across, a launcher 3, a torpedo 1.6 long,
        // a wall column 4 wide and 32 tall.
        {"portal", {[] { return DrawPortal(192); }, 192 / 4.0f}},
        {"torpedo_launcher", {[] { return DrawTorpedoLauncher(160); }, 160 / 3.0f}},
        {"torpedo", {[] { return DrawTorpedo(96, 40); }, 96 / 1.6f}},
        {"rock_wall", {[] { return DrawRockWall(128, 2048); }, 128 / 4.0f}},
    };
    return recipes;
}

// A picture's pixels, made on any thread, in rows bottom up as textures keep them;
// textures are made on the main thread.
struct Pixels {
    int width = 0, height = 0;
    std::vector<rt::Color32> bottomUp;
};

// Rows of a painted picture (top down) into bottom-up bytes.
void ToBytes(const rt::PixelImage& image, int firstRow, Pixels& out) {
    for (int row = 0; row < image.height(); ++row) {
        const rt::Color* from = &image.at(0, row);
        rt::Color32* to =
            out.bottomUp.data() + static_cast<std::size_t>(out.height - 1 - (firstRow + row)) * out.width;
        for (int x = 0; x < image.width(); ++x) { // Color32::From, four channels at a time
            const rt::Float4 c = rt::Clamp(rt::LoadFloat4(&from[x]), rt::Splat(0), rt::Splat(1)) * 255.0f;
            rt::StoreBytes(&to[x], rt::RoundHalfUp(c));
        }
    }
}

Pixels Paint(const Recipe& recipe) {
    if (!recipe.banded.paint) {
        rt::PixelImage image = recipe.draw();
        Pixels out{image.width(), image.height(), std::vector<rt::Color32>(image.pixels().size())};
        ToBytes(image, 0, out);
        return out;
    }
    const Banded& banded = recipe.banded;
    Pixels out{banded.width, banded.height,
               std::vector<rt::Color32>(static_cast<std::size_t>(banded.width) * banded.height)};
    const bool enlarged = recipe.enlarge > 1;
    const int bigW = rt::RoundToInt(static_cast<float>(out.width) * recipe.enlarge);
    const int bigH = rt::RoundToInt(static_cast<float>(out.height) * recipe.enlarge);
    std::vector<rt::Color32> big;
    // Each band is painted in a small picture of its own, kept by its thread for the
    // next band, and goes straight into the bytes: the whole picture is never held in
    // floats. Beside the bands, one more part readies the enlargement's memory.
    constexpr int kBandRows = 24;
    const int bands = (out.height + kBandRows - 1) / kBandRows;
    rt::WorkerPool::ParallelFor(bands + (enlarged ? 1 : 0), [&](int part) {
        if (part == bands) {
            big.resize(static_cast<std::size_t>(bigW) * bigH);
            return;
        }
        thread_local rt::PixelImage band(0, 0);
        const int firstRow = part * kBandRows;
        band.Reset(out.width, std::min(kBandRows, out.height - firstRow));
        rt::ShapePainter painter(band, firstRow);
        banded.paint(painter);
        ToBytes(band, firstRow, out);
    });
    if (enlarged) {
        // The painter's cost grows with the area; a smooth enlargement costs little.
        rt::PixelResampler::Resample(out.bottomUp, out.width, rt::FilterMode::Linear,
                                     {{0, 0, out.width, out.height}, bigW, bigH}, big,
                                     rt::PixelResampler::RowOrder::BottomUp);
        out = {bigW, bigH, std::move(big)};
    }
    return out;
}

rt::GeneratorRegistry<Pixels>& Painted() {
    static rt::GeneratorRegistry<Pixels> painted([] {
        std::vector<std::pair<std::string, rt::GeneratorRegistry<Pixels>::Generator>> generators;
        for (const auto& [name, recipe] : Recipes())
            generators.emplace_back(name, [made = recipe] { return Paint(made); });
        return generators;
    }());
    return painted;
}

// On the main thread: textures join the renderer's device resources.
std::shared_ptr<rt::Texture> TextureOf(Pixels pixels, const std::string& name) {
    return rt::Texture::FromPixels(pixels.width, pixels.height, std::move(pixels.bottomUp), name);
}

std::shared_ptr<rt::Sprite> Make(const std::string& name, const Recipe& recipe) {
    std::optional<Pixels> pixels = Painted().Take(name);
    if (!pixels)
        return nullptr;
    auto texture = TextureOf(std::move(*pixels), name);
    if (!texture)
        return nullptr;
    return rt::Sprite::Create(
        texture, rt::Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
        recipe.pivot, recipe.pixelsPerUnit, name);
}

} // namespace

std::shared_ptr<rt::Sprite> GameArt::Sprite(const std::string& name) {
    auto it = Recipes().find(name);
    if (it == Recipes().end()) {
        rt::Log::Error("GameArt: no picture named " + name);
        return nullptr;
    }
    return rt::ResourceStore::Instance().Cached<rt::Sprite>("art/" + name,
                                                            [&] { return Make(name, it->second); });
}

void GameArt::GenerateAll() {
    for (const auto& [name, recipe] : Recipes())
        Sprite(name);
}

double GameArt::LookupSeconds() { return Painted().lookupSeconds(); }

void GameArt::Prefetch(const std::vector<std::string>& names) { Painted().Prefetch(names); }

void GameArt::PrefetchAll() {
    PrefetchSmall();
    PrefetchBackgrounds();
}

// A scene needs many small pictures and only one background, which its builder
// asks for (and so paints) early itself.
void GameArt::PrefetchSmall() {
    std::vector<std::string> small;
    for (const std::string& name : Painted().names())
        if (!name.starts_with("bg_"))
            small.push_back(name);
    Painted().Prefetch(small);
}

// Behind everything else: a background not shown yet is for a later scene.
void GameArt::PrefetchBackgrounds() {
    std::vector<std::string> large;
    for (const std::string& name : Painted().names())
        if (name.starts_with("bg_"))
            large.push_back(name);
    Painted().Prefetch(large, rt::WorkerPool::Background());
}

std::vector<std::string> GameArt::Names() {
    std::vector<std::string> names;
    for (const auto& [name, recipe] : Recipes())
        names.push_back(name);
    return names;
}

std::shared_ptr<rt::Texture> GameArt::PaintNow(const std::string& name) {
    auto it = Recipes().find(name);
    if (it == Recipes().end())
        return nullptr;
    return TextureOf(Paint(it->second), name);
}

} // namespace game
