// How much the view shows, on the screens the game is played on: the player's fish
// at level 1 is big enough to find at a glance (at least 6 % of the screen's shorter
// side long, its drawn pixels measured), and a phone held upright sees as many fish
// as one held sideways at the same moment of the same game.
#include "Content/ControlSettings.h"
#include "Content/GameContent.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Input/Screen.h"
#include "Runtime/Platform/HeadlessDriver.h"
#include "Runtime/Render/Camera.h"
#include "Runtime/Render/Sprite.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "Runtime/Render/Texture.h"
#include "Script/Fish/Fish.h"
#include "Script/Player/PlayerController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Screen {
    int w, h;
    game::ControlMode mode;
};

std::string Name(const Screen& s) {
    return std::to_string(s.w) + "x" + std::to_string(s.h) +
           (s.mode == game::ControlMode::Joystick ? " touch" : " desktop");
}

// The drawn fish's length in world units at scale 1: the sprite's opaque columns.
float DrawnLength(const rt::Sprite& sprite) {
    const rt::RectInt r = sprite.pixelRect();
    int first = r.width, last = -1;
    for (int x = 0; x < r.width; ++x)
        for (int y = 0; y < r.height; ++y)
            if (sprite.texture()->GetPixel(r.x + x, r.y + y).a > 0.5f) {
                first = std::min(first, x);
                last = std::max(last, x);
                break;
            }
    return last < first ? 0 : (last - first + 1) / sprite.pixelsPerUnit();
}

// Whether a background sprite shows seabed (weed or sand) at a world height: the
// seas' water is blue and their weed and sand are not; the weed reaches highest,
// so no weed means no seabed. Only a picture drawn at its own size shows its pixels
// as they are painted.
bool SeabedAt(const rt::SpriteRenderer& r, float y) {
    const rt::Rect b = r.WorldBounds();
    const rt::Rect px = r.sprite->rect();
    if (std::fabs(r.transform().lossyScale().y - 1) > 1e-3f)
        return false;
    // Texture rows count up from the picture's bottom; flipped, its top row is lowest.
    const float up = (y - b.y) / b.height;
    const int row = static_cast<int>(px.y + std::min(r.flipY ? 1 - up : up, 0.9999f) * px.height);
    for (int x = static_cast<int>(px.x); x < px.xMax(); x += 3) {
        const rt::Color c = r.sprite->texture()->GetPixel(x, row);
        if (c.a > 0.5f && c.b < std::max(c.r, c.g))
            return true;
    }
    return false;
}

class ViewSize : public ::testing::Test {
protected:
    void TearDown() override {
        driver.reset();
        game::ControlSettings::Clear();
        rt::SettingsStore::Instance().CloseInMemory();
    }
    void Start(const Screen& s, const std::string& scene, std::uint64_t seed = 1) {
        driver.reset();
        rt::SettingsStore::Instance().CloseInMemory();
        rt::SettingsStore::Instance().SetInt("HasSeenTutorial", 1);
        game::ControlSettings::Set(s.mode);
        game::GameContent::Register();
        driver.emplace(rt::HeadlessOptions{.seed = seed, .screenWidth = s.w, .screenHeight = s.h});
        ASSERT_TRUE(driver->Load(scene));
        driver->StepSeconds(0.5f);
    }
    // Fish whose centre the main camera shows.
    int FishOnScreen() {
        const rt::Camera* camera = rt::Camera::Main();
        int n = 0;
        for (const game::Fish* f : rt::FindAll<game::Fish>()) {
            const rt::Vec3 v = camera->WorldToViewportPoint(f->transform().position());
            n += v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
        }
        return n;
    }
    std::optional<rt::HeadlessDriver> driver;
};

TEST_F(ViewSize, PlayerAtLevelOneIsAtLeastSixPercentOfTheShorterSide) {
    const Screen screens[] = {
        {2400, 1080, game::ControlMode::Pointer},  {1280, 720, game::ControlMode::Pointer},
        {720, 1280, game::ControlMode::Pointer},   {480, 854, game::ControlMode::Pointer},
        {2400, 1080, game::ControlMode::Joystick}, {720, 1280, game::ControlMode::Joystick},
        {480, 854, game::ControlMode::Joystick}};
    for (const char* scene : {"1-1", "1-2", "1-3", "1-3-Fish Belly"}) {
        for (const Screen& s : screens) {
            SCOPED_TRACE(std::string(scene) + " " + Name(s));
            Start(s, scene);
            auto* player = rt::FindFirst<game::PlayerController>();
            ASSERT_TRUE(player);
            ASSERT_EQ(player->GetLevel(), 1);
            const auto* sr = player->GetComponent<rt::SpriteRenderer>();
            ASSERT_TRUE(sr && sr->sprite);
            const rt::Camera* camera = rt::Camera::Main();
            const float pixelsPerUnit = rt::Screen::height() / (2 * camera->orthographicSize);
            const float length =
                DrawnLength(*sr->sprite) * std::fabs(player->transform().lossyScale().x) * pixelsPerUnit;
            const float shorter = static_cast<float>(std::min(s.w, s.h));
            EXPECT_GE(length, 0.06f * shorter) << "the fish is " << length << " px long";
        }
    }
}

TEST_F(ViewSize, UprightShowsAsManyFishAsSideways) {
    struct Pair {
        Screen sideways, upright;
    };
    const Pair pairs[] = {
        {{1280, 720, game::ControlMode::Keyboard}, {720, 1280, game::ControlMode::Keyboard}},
        {{854, 480, game::ControlMode::Joystick}, {480, 854, game::ControlMode::Joystick}}};
    for (const char* scene : {"1-1", "1-2", "1-3"}) {
        for (const Pair& pair : pairs) {
            for (std::uint64_t seed : {1, 2, 3}) {
                SCOPED_TRACE(std::string(scene) + " " + Name(pair.upright) + " seed " + std::to_string(seed));
                // The same moments of the same game, the player kept still and alive.
                int counts[2] = {0, 0};
                for (int upright = 0; upright < 2; ++upright) {
                    Start(upright ? pair.upright : pair.sideways, scene, seed);
                    auto* player = rt::FindFirst<game::PlayerController>();
                    ASSERT_TRUE(player);
                    for (int moment = 0; moment < 6; ++moment) {
                        player->lives = 99;
                        driver->StepSeconds(5);
                        counts[upright] += FishOnScreen();
                    }
                }
                EXPECT_GE(counts[1], 0.7f * counts[0])
                    << "upright " << counts[1] << " fish, sideways " << counts[0];
            }
        }
    }
}

} // namespace

// Upright the view is taller than a picture drawn at its own size: the view ends at
// the sand (or runs on under the touch controls into sand), never into a seabed
// drawn upside down below it.
TEST_F(ViewSize, UprightViewNeverShowsASeabedBelowTheSand) {
    for (const char* scene : {"1-1", "1-2", "1-3", "1-3-Fish Belly"}) {
        for (const Screen& s :
             {Screen{720, 1280, game::ControlMode::Pointer}, Screen{480, 854, game::ControlMode::Pointer},
              Screen{720, 1280, game::ControlMode::Joystick}}) {
            SCOPED_TRACE(std::string(scene) + " " + Name(s));
            Start(s, scene);
            const rt::Camera* camera = rt::Camera::Main();
            const rt::SceneObject* bg = rt::Scene::Current().FindObject("Background");
            ASSERT_TRUE(camera && bg);
            const float viewBottom = camera->transform().position().y - camera->orthographicSize;
            const float sand = bg->GetComponent<rt::SpriteRenderer>()->WorldBounds().y;
            if (s.mode == game::ControlMode::Pointer) {
                EXPECT_GE(viewBottom, sand - 0.01f);
            }
            const rt::Rect picture = bg->GetComponent<rt::SpriteRenderer>()->WorldBounds();
            const float viewTop = camera->transform().position().y + camera->orthographicSize;
            std::vector<const rt::SpriteRenderer*> backgrounds;
            for (const rt::SpriteRenderer* r : rt::FindAll<rt::SpriteRenderer>()) {
                if (r->sortingLayer() != "Background" || !r->sprite)
                    continue;
                backgrounds.push_back(r);
                if (r->flipY) {
                    EXPECT_GE(r->WorldBounds().y, sand) << r->object().name();
                }
            }
            // Above the picture (under the HUD too) the water runs on, and nothing of
            // the seabed comes with it: at each height, what is drawn last there.
            for (float y = std::max(picture.yMax(), viewBottom); y < viewTop; y += 0.02f) {
                const rt::SpriteRenderer* shown = nullptr;
                for (const rt::SpriteRenderer* r : backgrounds) {
                    const rt::Rect b = r->WorldBounds();
                    if (b.y <= y && y < b.yMax() && (!shown || r->sortingOrder > shown->sortingOrder))
                        shown = r;
                }
                if (shown && SeabedAt(*shown, y)) {
                    ADD_FAILURE() << shown->object().name() << " shows seabed at y " << y;
                    break;
                }
            }
        }
    }
}
