// The material-loss blocks: scattered around the camera, replaced, cleared; and
// the teleport network they form.
#include "Script/Event/MaterialLossManager.h"
#include "../PlayField.h"
#include "Runtime/Render/Camera.h"
#include "Script/Event/EventBlock.h"

#include <cmath>

namespace {

using gametest::PlayField;

// The template brings only a collider. The EventBlock that the tests find on each spawned object
// is added by the manager.
rt::TemplateRef BlockTemplate() {
    return std::make_shared<rt::ObjectTemplate>(
        rt::ObjectTemplate{"Block", [](rt::SceneObject& o) { o.AddComponent<rt::BoxCollider>(); }});
}

class MaterialLossManagerTest : public PlayField {
protected:
    game::MaterialLossManager& Manager(rt::TemplateRef prefab) {
        auto& cam = host.scene().CreateObject("Main Camera");
        cam.SetTag(rt::Camera::kMainTag);
        // Well away from the origin, so that blocks scattered around the origin instead of the
        // camera would fail the range checks.
        cam.transform().SetPosition(rt::Vec3{30, -4, -10});
        cam.AddComponent<rt::Camera>();
        auto& m = host.scene().CreateObject("Blocks").AddComponent<game::MaterialLossManager>();
        m.blockPrefab = std::move(prefab);
        Frames(1);
        return m;
    }
};

// With the default settings a spawn makes 5 blocks, at most 10 units sideways and 7.5 units up or
// down from the camera at (30, -4).
TEST_F(MaterialLossManagerTest, ASecondSpawnLeavesOnlyItsOwnBlocksAllInsideTheRectangleAroundTheCamera) {
    auto& m = Manager(BlockTemplate());
    m.SpawnBlocks();
    // A copy of the references, not of the blocks: each turns empty once its block is destroyed,
    // which shows that the second spawn removed the first batch.
    std::vector<rt::Ref<game::EventBlock>> first = m.blocks();
    m.SpawnBlocks();
    Frames(2);
    for (auto& b : first)
        EXPECT_FALSE(b);
    ASSERT_EQ(m.GetActiveBlockCount(), 5);
    EXPECT_EQ(rt::FindAll<game::EventBlock>().size(), 5u);
    for (auto& b : m.blocks()) {
        rt::Vec3 p = b->transform().position();
        EXPECT_LE(std::fabs(p.x - 30), 10.0f);
        EXPECT_LE(std::fabs(p.y + 4), 7.5f);
        EXPECT_TRUE(b->targetBlock) << "each block picks another of the batch";
        EXPECT_NE(b->targetBlock.get(), b.get());
    }
    EXPECT_EQ(log.Count("Spawned 5 material blocks!"), 2);
    m.ClearAllBlocks();
    Frames(1);
    EXPECT_TRUE(rt::FindAll<game::EventBlock>().empty());
    EXPECT_TRUE(log.Contains("Cleared all material blocks!"));
}

TEST_F(MaterialLossManagerTest, WithAViewMarginANarrowViewStillHoldsEveryBlock) {
    auto& m = Manager(BlockTemplate());
    auto* cam = rt::FindFirst<rt::Camera>();
    ASSERT_TRUE(cam);
    cam->orthographicSize = 5;
    cam->viewport = {0, 0, 0.25f, 1}; // a portrait strip of the screen
    // More blocks than usual make it likelier that a position outside the narrow view shows up.
    m.blockCount = 40;
    m.viewMargin = 1;
    m.SpawnBlocks();
    // Half the view's width is the orthographic size times the aspect, less the margin of 1. For
    // the height the same sum gives 5 - 1 = 4, which is below the usual 7.5.
    const float halfWidth = 5 * cam->aspect() - 1;
    ASSERT_GT(halfWidth, 0.0f);
    // Guards the test itself: in a wider view the normal range would already fit, and the margin
    // would prove nothing.
    ASSERT_LT(halfWidth, 10.0f) << "narrower than the range as set";
    for (auto& b : m.blocks()) {
        const rt::Vec3 p = b->transform().position();
        EXPECT_LE(std::fabs(p.x - 30), halfWidth + 1e-4f);
        EXPECT_LE(std::fabs(p.y + 4), 4.0f + 1e-4f);
    }
}

TEST_F(MaterialLossManagerTest, WithoutATemplateTheEventRunsWithoutBlocks) {
    // With the field null as well, neither the manager nor the store has a template to offer.
    rt::ResourceStore::Instance().RemoveTemplate(game::MaterialLossManager::kBlockTemplateName);
    auto& m = Manager(nullptr);
    m.SpawnBlocks();
    EXPECT_TRUE(log.ContainsAt(rt::LogLevel::Error, "Cannot spawn blocks: No block prefab assigned!"));
    EXPECT_EQ(m.GetActiveBlockCount(), 0);
}

class EventBlockTest : public PlayField {
protected:
    game::EventBlock& Block(const std::string& name, rt::Vec2 at) {
        auto& o = host.scene().CreateObject(name);
        o.transform().SetPosition(at);
        o.AddComponent<rt::BoxCollider>();
        return o.AddComponent<game::EventBlock>();
    }
};

TEST_F(EventBlockTest, ThePlayerOrAFishLandsNearTheTargetAndTheTargetsRestBlocksTheReturnTrip) {
    for (bool fish : {false, true}) {
        SCOPED_TRACE(fish ? "fish" : "player");
        host.scene().Clear();
        log.Clear();
        Seconds(1.5f); // past the first second of game time, when blocks still rest
        auto& a = Block("A", {-6, 0});
        auto& b = Block("B", {6, 0});
        // Automatic assignment is off, so that the pair set by hand below stays as it is.
        a.autoAssignTarget = b.autoAssignTarget = false;
        a.targetBlock = &b;
        b.targetBlock = &a;
        // The mover starts 6 units left of A, clear of both blocks, and is put onto A only after
        // two frames. Its contact with the block therefore begins during the test.
        rt::SceneObject& touching =
            fish ? MakeFish(1, {-12, 0}, 0, true).object() : MakePlayer({-12, 0}, true).object();
        Frames(2);
        touching.transform().SetPosition(rt::Vec2{-6, 0});
        Frames(2);
        rt::Vec3 p = touching.transform().position();
        // The landing point lies up to 1.5 units from the target's centre, so it can touch B.
        // Without the rest on B the mover could be sent straight back.
        EXPECT_LE(rt::Vec2::Distance(p.xy(), {6, 0}), 1.5f + 0.01f);
        EXPECT_EQ(gametest::CountWith(log, fish ? "鱼 从方块 A 传送到方块 B" : "玩家 从方块 A 传送到方块 B"),
                  1);
        Frames(10); // still resting on B: no trip back
        // The shorter text matches a trip in either direction, so a return would raise the count
        // to 2.
        EXPECT_EQ(gametest::CountWith(log, "从方块"), 1);
        EXPECT_FALSE(a.CanTeleport());
        EXPECT_FALSE(b.CanTeleport());
        // Together with the ten frames above this outlasts the rest, and B is ready again.
        Seconds(1.1f);
        EXPECT_TRUE(b.CanTeleport());
    }
}

TEST_F(EventBlockTest, ALoneBlockHasNoTargetAndOtherObjectsAreOnlyMovedByHand) {
    Seconds(1.5f);
    auto& a = Block("A", {0, 0});
    Frames(1);
    EXPECT_TRUE(
        log.ContainsAt(rt::LogLevel::Warning, "EventBlock A: 场景中没有其他EventBlock可以分配为目标"));
    auto& fish = MakeFish(1, {0, 0}, 0, true);
    Frames(2);
    EXPECT_TRUE(log.ContainsAt(rt::LogLevel::Warning, "EventBlock: 没有设置传送目标方块"));
    auto& b = Block("B", {9, 0});
    a.SetTargetBlock(&b);
    auto& rock = host.scene().CreateObject("Rock");
    // A rock is neither player nor fish; the direct call moves it all the same and logs it as a
    // plain object.
    a.ManualTeleport(&rock);
    EXPECT_LE(rt::Vec2::Distance(rock.transform().position().xy(), {9, 0}), 1.5f + 0.01f);
    EXPECT_TRUE(gametest::CountWith(log, "对象 从方块 A 传送到方块 B") == 1);
    EXPECT_LE(rt::Vec2::Distance(fish.transform().position().xy(), {0, 0}), 0.01f)
        << "the fish on a block without a target stays where it is, and setting one later moves nothing";
    // No frame has run since B was created, so B has not looked for a target yet and is listed
    // without one, although A is there.
    EXPECT_EQ(game::EventBlock::GetTeleportNetworkInfo(),
              "传送网络信息 (共 2 个方块):\n  A → B\n  B → 无目标\n");
}

} // namespace
