#include "Content/Art/GameArt.h"

#include "Content/Art/EventArt.h"
#include "Content/Art/FishArt.h"
#include "Content/Art/SceneArt.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/ResourceStore.h"
#include "Runtime/Render/Color32.h"
#include "Runtime/Render/PixelResampler.h"
#include "Runtime/Render/Sprite.h"
#include "Runtime/Render/Texture.h"

#include <functional>
#include <map>

namespace game {

namespace {

struct Recipe {
    std::function<art::PixelImage()> draw;
    float pixelsPerUnit;
    rt::Vec2 pivot{0.5f, 0.5f};
    // Painted this many times smaller and enlarged smoothly: for large, soft pictures.
    float enlarge = 1;
};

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
        {"player_0", {[] { return DrawFish(PlayerLook(0), FW, FH); }, FP}},
        {"player_3", {[] { return DrawFish(PlayerLook(1), FW, FH); }, FP}},
        {"player_4", {[] { return DrawFish(PlayerLook(2), FW, FH); }, FP}},
        {"bully", {[] { return DrawFish(BullyLook(), FW, FH); }, FP}},
        {"bigfish", {[] { return DrawFish(BigFishLook(), 512, 320); }, 64}},
        {"bullet", {[] { return DrawBullet(48); }, 160 / kWorldUnit}},
        {"heart_full", {[] { return DrawHeart(64, false); }, 100}},
        {"heart_hollow", {[] { return DrawHeart(64, true); }, 100}},
        {"bg_reef", {[] { return DrawSeaBackground(1600, 500, ReefPalette(), 11); }, 50}},
        // The same reef for a level about two and a half views wide, shown at its own
        // size (68 x 27 units): the puzzle cuts its pieces where the picture is shown.
        {"bg_reef_wide",
         {[] { return DrawSeaBackground(1360, 540, ReefPalette(), 11); }, 50, {0.5f, 0.5f}, 2.5f}},
        {"bg_kelp", {[] { return DrawSeaBackground(1600, 500, KelpPalette(), 23); }, 50}},
        {"bg_trench", {[] { return DrawSeaBackground(1600, 500, TrenchPalette(), 37); }, 50}},
        {"bg_belly", {[] { return DrawSeaBackground(1600, 500, BellyPalette(), 41); }, 50}},
        {"bg_lagoon", {[] { return DrawSeaBackground(1600, 500, LagoonPalette(), 53); }, 50}},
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
        {"bubble", {[] { return DrawBubble(32); }, 100}},
        {"event_badge", {[] { return DrawStarBadge(192); }, 100}},
        {"lock", {[] { return DrawLock(128); }, 100}},
        // The event effects: sizes in world units at scale 1 follow from the pixels per unit.
        {"teleport_block", {[] { return DrawTeleportBlock(128); }, 128}},
        {"mirror_pane", {[] { return DrawMirrorPane(96, 384); }, 96 / 2.0f}},
        {"current_streak", {[] { return DrawCurrentStreak(128, 16); }, 64}},
        {"teleport_ring", {[] { return DrawTeleportRing(128); }, 128 / 3.0f}},
        {"hit_spark", {[] { return DrawHitSpark(96); }, 96 / 2.5f}},
    };
    return recipes;
}

std::shared_ptr<rt::Sprite> Make(const std::string& name, const Recipe& recipe) {
    art::PixelImage image = recipe.draw();
    std::vector<rt::Color32> pixels;
    pixels.reserve(image.pixels().size());
    for (const rt::Color& c : image.pixels())
        pixels.push_back(rt::Color32::From(c));
    auto texture = rt::Texture::FromTopDown(image.width(), image.height(), pixels, name);
    if (!texture)
        return nullptr;
    if (recipe.enlarge > 1) {
        // The painter's cost grows with the area; a smooth enlargement costs little.
        texture->SetFilter(rt::FilterMode::Linear);
        const int w = rt::RoundToInt(static_cast<float>(image.width()) * recipe.enlarge);
        const int h = rt::RoundToInt(static_cast<float>(image.height()) * recipe.enlarge);
        std::vector<rt::Color32> big;
        rt::PixelResampler::Resample(*texture, {{0, 0, image.width(), image.height()}, w, h}, big);
        texture = rt::Texture::FromTopDown(w, h, big, name);
        if (!texture)
            return nullptr;
    }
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

} // namespace game
