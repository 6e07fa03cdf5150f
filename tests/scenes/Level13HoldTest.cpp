// "1-3" while the big fish holds the player at one height: a portal then puts the
// player at its exit's x and the held height, so every such way out must lie in front
// of the big fish, clear of the launchers and of other portals; and a held player
// ends swallowed or let go, never held with the big fish gone.
#include "Runtime/Core/ResourceStore.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CircleCollider.h"
#include "Script/Maze/BigFish.h"
#include "Script/Maze/BigFishManager.h"
#include "Script/Maze/Portal.h"
#include "Script/Player/PlayerController.h"
#include "Script/ScoreManager.h"
#include "Script/Torpedo/Torpedo.h"
#include "Script/Torpedo/TorpedoLauncher.h"

#include "scenes/SceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Bigger than a player grows by the big fish's score (the autopilot's is about 1.25,
// some 80 fish in).
constexpr float kGrownSize = 1.5f;

class Level13HoldTest : public ::testing::Test {
protected:
    void SetUp() override {
        scenetest::InMemoryTutorialSeen();
        game::ControlSettings::Set(game::ControlMode::Keyboard); // no key held: the fish stays put
        game::GameContent::Register();
        ASSERT_TRUE(scenetest::LoadRunning(driver, "1-3"));
        player = driver.scene().FindFirst<game::PlayerController>();
        manager = driver.scene().FindFirst<game::BigFishManager>();
        ASSERT_TRUE(player && manager);
    }
    void TearDown() override {
        if (auto* score = game::ScoreManager::Instance())
            score->ResetScore();
        game::ControlSettings::Clear();
        rt::SettingsStore::Instance().CloseInMemory();
    }
    void SpawnTheBigFish() {
        game::ScoreManager::Instance()->currentScore = manager->triggerScore;
        driver.Step(1);
        ASSERT_TRUE(manager->IsPlayerLocked() && manager->bigFish());
    }
    static bool Swallowed() { return rt::ActiveSceneName() == game::BigFish::kBellyScene; }

    rt::HeadlessDriver driver;
    rt::Ref<game::PlayerController> player;
    rt::Ref<game::BigFishManager> manager;
};

TEST_F(Level13HoldTest, EveryWayOutOfAPortalAtAnyHeldHeightIsSafe) {
    // The big fish's head, the only part that swallows: a player that comes out
    // right of it is behind the big fish for good.
    rt::SceneObject* probe = rt::Instantiate("BigFish", rt::Vec3{500, 0, 0});
    ASSERT_TRUE(probe && probe->GetComponent<rt::BoxCollider>());
    const float headLength =
        probe->GetComponent<rt::BoxCollider>()->size().x * probe->transform().localScale().x;
    driver.scene().DestroyImmediate(*probe);
    const float playerRadius = player->GetComponent<rt::CircleCollider>()->radius() * kGrownSize;
    const auto portals = driver.scene().FindAll<game::Portal>();
    const auto launchers = driver.scene().FindAll<game::TorpedoLauncher>();
    ASSERT_EQ(portals.size(), 4u);
    ASSERT_EQ(launchers.size(), 3u);
    // How far from a launcher's centre its torpedoes strike: where they stop, plus
    // their own radius and a grown player's.
    rt::SceneObject* torpedo = rt::Instantiate(*launchers[0]->torpedoPrefab, rt::Vec3{500, 0, 0});
    ASSERT_TRUE(torpedo && torpedo->GetComponent<game::Torpedo>());
    const game::Torpedo& t = *torpedo->GetComponent<game::Torpedo>();
    float flight = 0;
    for (int i = 0; i < 1000; ++i)
        flight += t.initialSpeed * t.curveMultiplier * t.speedCurve->Evaluate((i + 0.5f) / 1000) *
                  t.lifetime / 1000;
    const float torpedoReach = launchers[0]->launchRadius + flight +
                               torpedo->GetComponent<rt::CircleCollider>()->radius() + playerRadius;
    driver.scene().DestroyImmediate(*torpedo);
    EXPECT_GT(torpedoReach, 12) << "the torpedoes fly about 10 units out";
    auto reachOf = [&](const game::Portal* portal) {
        return portal->GetComponent<rt::CircleCollider>()->radius() * portal->transform().localScale().x +
               playerRadius;
    };
    for (const game::Portal* portal : portals) {
        const rt::Vec2 at = portal->transform().position().xy();
        const rt::Vec2 exit = portal->exitPoint->transform().position().xy();
        const float reach = reachOf(portal);
        // Touching the portal, the player has not met the head yet, so the head's far
        // end lies beyond the portal by at least its length less the portal's reach.
        EXPECT_LT(exit.x - at.x, headLength - reach + playerRadius) << portal->object().name();
        for (float y = -player->maxY; y <= player->maxY; y += 0.25f) {
            if (std::fabs(y - at.y) >= reach)
                continue; // a player held here never touches this portal
            for (const rt::Vec2 out : {exit, rt::Vec2{exit.x, y}}) {
                SCOPED_TRACE(portal->object().name() + " to " + rt::VectorText(out));
                for (const game::TorpedoLauncher* launcher : launchers)
                    EXPECT_GE(rt::Vec2::Distance(out, launcher->transform().position().xy()), torpedoReach);
                // Coming out in another portal's reach would send the player on at once.
                for (const game::Portal* other : portals)
                    EXPECT_GE(rt::Vec2::Distance(out, other->transform().position().xy()), reachOf(other));
            }
        }
    }
}

TEST_F(Level13HoldTest, APlayerHeldHighThatTakesTheLeftHighPortalIsSwallowed) {
    // Held at y 7 at the left end; two seconds later into the left high portal.
    rt::SceneObject* portal = driver.scene().FindObject("Portal_1");
    ASSERT_TRUE(portal);
    const rt::Vec3 at = portal->transform().position();
    ASSERT_EQ(at.y, 7);
    player->transform().SetPosition(rt::Vec3{player->minX + 2, 7, 0});
    driver.Step(1);
    SpawnTheBigFish();
    driver.StepSeconds(2);
    ASSERT_FALSE(Swallowed());
    player->transform().SetPosition(at);
    bool heldWithoutTheBigFish = false;
    const bool ended = driver.StepUntil(
        [&] {
            if (Swallowed() || !manager)
                return true;
            heldWithoutTheBigFish |= manager->IsPlayerLocked() && !manager->bigFish();
            return !manager->IsPlayerLocked();
        },
        60 * 30);
    EXPECT_TRUE(ended) << "still held, the big fish at "
                       << (manager && manager->bigFish()
                               ? rt::VectorText(manager->bigFish()->transform().position())
                               : std::string("(gone)"));
    EXPECT_FALSE(heldWithoutTheBigFish);
    EXPECT_TRUE(Swallowed()) << "the way out lies in front of the big fish";
}

} // namespace
