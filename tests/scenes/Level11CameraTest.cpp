// Level 1-1 is wider than the view: the camera follows the player along it and
// never shows anything past the background.
#include "Content/ControlSettings.h"
#include "Content/GameContent.h"
#include "Runtime/Core/Host.h"
#include "Runtime/Core/Random.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Input/Input.h"
#include "Runtime/Input/Screen.h"
#include "Runtime/Render/Camera.h"
#include "Runtime/Render/Sprite.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "Script/CameraController.h"
#include "Script/Fish/Fish.h"
#include "Script/Fish/FishSpawner.h"
#include "Script/Player/PlayerController.h"

#include <gtest/gtest.h>

#include "Runtime/Core/Time.h"

#include <cmath>

namespace {

class Level11Camera : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Screen::SetSize(1280, 720);
        rt::Random::Seed(11);
        auto& settings = rt::SettingsStore::Instance();
        settings.CloseInMemory();
        settings.SetInt("HasSeenTutorial", 1); // straight into play
        game::ControlSettings::Set(game::ControlMode::Keyboard);
        game::GameContent::Register();
        rt::SceneManager::Instance().LoadScene("1-1");
        host.Frame(0.02f);
        player = rt::FindFirst<game::PlayerController>();
        camera = rt::Camera::Main();
        ASSERT_TRUE(player && camera);
        player->lives = 99; // the walk is about the camera, not the fish
        auto* bg = rt::Scene::Current().FindObject("Background")->GetComponent<rt::SpriteRenderer>();
        ASSERT_TRUE(bg && bg->sprite);
        backgroundHalf = bg->sprite->worldSize() * (bg->transform().lossyScale().x / 2);
        auto* follow = camera->object().GetComponent<game::CameraController>();
        ASSERT_NE(follow, nullptr);
        stageHalf = {follow->maxX, follow->maxY};
        fieldHalfHeight = player->maxY;
        startY = camera->transform().position().y;
    }
    void TearDown() override {
        game::ControlSettings::Clear();
        rt::SettingsStore::Instance().CloseInMemory();
    }

    // Holds a key for a while; the view must stay on the background all along.
    void Swim(rt::Key key, int frames) {
        rt::Input::PressKey(key);
        for (int i = 0; i < frames; ++i) {
            host.Frame(0.02f);
            rt::Vec3 at = camera->transform().position();
            const float halfWidth = camera->orthographicSize * camera->aspect();
            ASSERT_LE(std::fabs(at.x) + halfWidth, stageHalf.x + 1e-3f) << "frame " << i;
            // Taller than the picture by the HUD's band, the view stays on the picture and
            // its mirrored copies above and below, and shows the whole field's height.
            ASSERT_LE(std::fabs(at.y) + camera->orthographicSize, 3 * backgroundHalf.y + 1e-3f)
                << "frame " << i;
            ASSERT_LE(at.y - camera->orthographicSize, -fieldHalfHeight) << "frame " << i;
            ASSERT_NEAR(at.y, startY, 1e-4f) << "the level is one view tall: no vertical follow";
        }
        rt::Input::ReleaseKey(key);
    }

    rt::Host host;
    game::PlayerController* player = nullptr;
    rt::Camera* camera = nullptr;
    rt::Vec2 backgroundHalf;
    rt::Vec2 stageHalf; // what the camera may show: the field, its margin, inside the background
    float fieldHalfHeight = 0, startY = 0;
};

TEST_F(Level11Camera, FollowsThePlayerFromEdgeToEdge) {
    const float viewHalfWidth = camera->orthographicSize * camera->aspect();
    EXPECT_GT(player->maxX - player->minX, 2 * viewHalfWidth) << "wider than one view";
    EXPECT_LE(stageHalf.x, backgroundHalf.x) << "the camera shows only background";
    EXPECT_LE(player->maxX, stageHalf.x) << "the field lies on the stage";
    // The bounds are kept before each physics step moves the fish on, so it may be one step past them.
    const float oneStep = player->moveSpeed * rt::Time::fixedDeltaTime() + 0.01f;

    Swim(rt::Key::D, 400);
    EXPECT_NEAR(player->transform().position().x, player->maxX, oneStep);
    EXPECT_NEAR(camera->transform().position().x, stageHalf.x - viewHalfWidth, 0.05f)
        << "at the right edge the view rests on the stage's edge";

    Swim(rt::Key::A, 600);
    EXPECT_NEAR(player->transform().position().x, player->minX, oneStep);
    EXPECT_NEAR(camera->transform().position().x, -(stageHalf.x - viewHalfWidth), 0.05f);
}

TEST_F(Level11Camera, FishComeInFromBeyondTheFieldsEdges) {
    for (game::FishSpawner* s : rt::FindAll<game::FishSpawner>()) {
        EXPECT_GT(std::fabs(s->spawnLineX), player->maxX) << s->name();
        EXPECT_LT(std::fabs(s->spawnLineX), game::Fish::kFieldHalfWidth) << s->name();
    }
}

} // namespace
