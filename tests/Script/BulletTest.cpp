/*
 * Fires bullets into a simulated play field and checks their direction, lifetime and contact with
 * fish. Each test gets its bullet from Fire, which instantiates the template at a point and sets
 * the direction, then advances the game with Seconds where time matters. Removal is read through
 * an rt::Ref, which tests false once the bullet is gone.
 */
#include "PlayField.h"

#include "Runtime/Core/Time.h"

namespace {

// ---- the bullet --------------------------------------------------------------

class BulletTest : public gametest::PlayField {
protected:
    game::Bullet& Fire(rt::Vec2 at, rt::Vec2 direction) {
        rt::SceneObject* o = rt::Instantiate(*gametest::BulletTemplate(), rt::Vec3(at, 0));
        auto* bullet = o->GetComponent<game::Bullet>();
        bullet->SetDirection(direction);
        return *bullet;
    }
};

TEST_F(BulletTest, DirectionIsAUnitVectorOrNothing) {
    struct Row {
        rt::Vec2 given;
        rt::Vec2 expected;
    };
    // (3, 4) has length 5 and gives (0.6, 0.8); a length of 0.000001 is too short to normalise and
    // gives zero.
    for (Row r : {Row{{3, 4}, {0.6f, 0.8f}}, Row{{0, 0}, {0, 0}}, Row{{0.000001f, 0}, {0, 0}},
                  Row{{0, -0.5f}, {0, -1}}}) {
        game::Bullet& b = Fire({}, r.given);
        EXPECT_NEAR(b.direction().x, r.expected.x, 1e-6f);
        EXPECT_NEAR(b.direction().y, r.expected.y, 1e-6f);
    }
    game::Bullet& b = Fire({}, {});
    b.SetDirection(90.0f);
    EXPECT_NEAR(b.direction().x, 0, 1e-6f);
    EXPECT_NEAR(b.direction().y, 1, 1e-6f);
}

TEST_F(BulletTest, GoneAfterItsLifetimeOfScaledTime) {
    game::Bullet& bullet = Fire({}, {0, 1});
    rt::Ref<game::Bullet> ref(&bullet);
    Seconds(2.9f);
    ASSERT_TRUE(ref);
    // The 5 s below add nothing to the bullet's age, so it ends by 2.9 + 0.15 = 3.05 scaled
    // seconds.
    rt::Time::SetTimeScale(0);
    Seconds(5);
    EXPECT_TRUE(ref) << "frozen while the game is paused";
    rt::Time::SetTimeScale(1);
    Seconds(0.15f);
    EXPECT_FALSE(ref);
}

TEST_F(BulletTest, RemovedByTouchingAFishButNotByOtherThings) {
    auto& wall = host.scene().CreateObject("Wall");
    wall.transform().SetPosition(rt::Vec2{0, 2});
    wall.AddComponent<rt::BoxCollider>(rt::Vec2{1, 1}, rt::ColliderDef{.isTrigger = true});
    game::Fish& fish = MakeFish(1, {0, 4}, 0, true);
    game::Bullet& bullet = Fire({}, {0, 1});
    rt::Ref<game::Bullet> ref(&bullet);
    Seconds(0.25f); // through the wall at 10 units a second
    EXPECT_TRUE(ref);
    // Another 2.5 units would take the bullet to y = 5, past the fish at y = 4.
    Seconds(0.25f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(fish.object().IsDestroying()) << "bullets do not harm fish";
}

} // namespace
