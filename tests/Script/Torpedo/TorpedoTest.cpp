// A torpedo slows on its curve, costs the player one life on contact (none while the
// player is invincible) and always vanishes.
#include "Script/Torpedo/Torpedo.h"
#include "../PlayField.h"
#include "Runtime/Core/Scene.h"

namespace {

using gametest::PlayField;

class TorpedoTest : public PlayField {
protected:
    // Without a parent the torpedo stands alone; with one, the parent's place or rotation decides
    // where it flies. The trigger collider reports contact without pushing the player.
    game::Torpedo& MakeTorpedo(rt::Vec2 at, rt::SceneObject* parent = nullptr) {
        auto& o = host.scene().CreateObject("Torpedo", parent);
        o.transform().SetPosition(at);
        o.AddComponent<rt::CircleCollider>(0.3f, rt::ColliderDef{.isTrigger = true});
        return o.AddComponent<game::Torpedo>();
    }
    std::size_t Count() { return host.scene().FindAll<game::Torpedo>().size(); }
};

TEST_F(TorpedoTest, FliesOutFromItsParentSlowingToAStopAndRemovesItselfAfterItsLifetime) {
    auto& launcher = host.scene().CreateObject("Launcher");
    launcher.transform().SetPosition(rt::Vec2{1, 1});
    auto& torpedo = MakeTorpedo({1, 3}, &launcher);
    torpedo.moveDownward = false;
    torpedo.initialSpeed = 8;
    torpedo.lifetime = 3;
    Frames(1);
    // With moveDownward off, the direction runs from the parent to the torpedo: (1, 3) - (1, 1) is
    // (0, 2), normalised to (0, 1).
    EXPECT_NEAR(torpedo.direction().y, 1, 1e-5f);
    Seconds(1.5f);
    // Half way through its life the ease curve gives half the peak speed.
    EXPECT_NEAR(torpedo.speed(), 4, 0.3f);
    const float y = torpedo.transform().position().y;
    // While the speed falls from 8 to 4, 1.5 s covers at least 6 units, so 4 is a loose lower
    // bound.
    EXPECT_GT(y, 3 + 4);
    Seconds(1.4f);
    EXPECT_LT(torpedo.speed(), 0.1f);
    // Almost stopped near 2.9 s, it still exists: the lifetime removes it, not the loss of speed.
    EXPECT_EQ(Count(), 1u);
    Seconds(0.2f);
    EXPECT_EQ(Count(), 0u);
}

TEST_F(TorpedoTest, ByDefaultItFliesDownTheLaunchersOwnDownAxis) {
    auto& launcher = host.scene().CreateObject("Launcher");
    launcher.transform().SetRotation(90); // its down axis points to world +x
    auto& torpedo = MakeTorpedo({0, 0}, &launcher);
    Seconds(0.5f);
    EXPECT_GT(torpedo.transform().position().x, 2);
    EXPECT_NEAR(torpedo.transform().position().y, 0, 1e-3f);
}

TEST_F(TorpedoTest, TouchingThePlayerCostsOneLifeUnlessInvincibleAndVanishesEitherWay) {
    for (bool invincible : {false, true}) {
        SCOPED_TRACE(invincible);
        // The player starts 5 units away so that invincibility can begin before any contact.
        auto& player = MakePlayer({5, 0}, true);
        player.lives = 3;
        auto& torpedo = MakeTorpedo({0, 0});
        torpedo.moveDownward = false;
        // A torpedo at rest stays at the origin, so contact happens only when the player is moved
        // there.
        torpedo.initialSpeed = 0;
        Frames(2);
        if (invincible) {
            player.LoseLife(); // starts the invincibility
            ASSERT_TRUE(player.IsInvincible());
        }
        // LoseLife has already taken a life in the invincible case, so the count is read after it:
        // 2 must stay 2, while the other case goes from 3 to 2.
        const int before = player.lives;
        player.transform().SetPosition(rt::Vec2{0, 0});
        Frames(2);
        EXPECT_TRUE(log.Contains("鱼雷击中玩家！"));
        EXPECT_EQ(player.lives, invincible ? before : before - 1);
        EXPECT_EQ(Count(), 0u);
        host.scene().DestroyImmediate(player.object());
        // Otherwise the hit message of the first case would satisfy the check in the second.
        log.Clear();
    }
}

TEST_F(TorpedoTest, FishAndUntaggedObjectsPassThrough) {
    auto& torpedo = MakeTorpedo({0, 0});
    torpedo.initialSpeed = 0;
    // The fish is placed on the torpedo itself, so they overlap from the start and only the kind
    // of object can spare the torpedo.
    MakeFish(1, {0, 0}, 0, true);
    Frames(3);
    EXPECT_EQ(Count(), 1u);
}

} // namespace
