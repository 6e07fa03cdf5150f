/*
 * Tests the timed spawner and the one-off initial scatter by letting them release fish into a
 * small test scene, stepping time, and counting or inspecting what is there. Most timed tests use
 * fish with speed 0, which stay where they were released. Randomness is handled by fixed seeds, by
 * wide tolerances or by checking ranges. Tests that loop over cases clear the scene between them,
 * since fish left over would spoil the counts.
 */
#include "../PlayField.h"

#include "Runtime/Core/Random.h"
#include "Script/Event/EventManager.h"
#include "Script/Event/FishDisguiseManager.h"
#include "Script/Fish/FishSpawner.h"
#include "Script/Fish/InitialFishSpawner.h"

#include <map>

namespace {

// A fish template with its own score; the spawners overwrite speed, size and score.
rt::TemplateRef FishTemplate() {
    // The score of 1 differs from every score the tests configure, so a fish's score tells whether
    // the spawner's value has arrived yet.
    return std::make_shared<rt::ObjectTemplate>(rt::ObjectTemplate{"Fish", [](rt::SceneObject& o) {
                                                                       o.AddComponent<rt::SpriteRenderer>();
                                                                       o.AddComponent<game::Fish>().score = 1;
                                                                   }});
}

class FishSpawnerTest : public gametest::PlayField {
protected:
    // A spawner releasing still fish (speed 0), so that they stay to be counted.
    game::FishSpawner& MakeSpawner(float interval, float start = 0, float end = 0) {
        // Adds one kind of fish with size 1, speed 0, score 10 and minimum level 0. Tests that
        // need something else change this entry or replace the list before the first frame.
        auto& s = host.scene().CreateObject("Spawner").AddComponent<game::FishSpawner>();
        s.spawnInterval = interval;
        s.startTime = start;
        s.endTime = end;
        s.fishConfigs.push_back({FishTemplate(), 1, 0, 10, 0});
        return s;
    }
    std::size_t FishCount() { return host.scene().CountOf<game::Fish>(); }
};

// Releases come one interval after the start and then at every further interval until the end
// time. An end of 0 means no end.
TEST_F(FishSpawnerTest, ReleasesOnlyInsideItsWindow) {
    struct Row {
        float start, end, interval, seconds;
        std::size_t released;
    };
    // The times to wait lie between releases, so that small rounding in the frame times does not
    // change a count.
    const Row rows[] = {
        {0, 0, 2, 1.9f, 0},   // the first comes an interval after the start
        {0, 0, 2, 20.5f, 10}, // no end: for ever
        {5, 0, 2, 6.9f, 0},   //
        {5, 0, 2, 7.1f, 1},   // start 5, interval 2: the first at 7
        {0, 9, 2, 30, 4},     // 2, 4, 6, 8, then the window is shut
        {3, 3, 1, 10, 0},     // shut from the start
    };
    for (const Row& r : rows) {
        host.scene().Clear();
        MakeSpawner(r.interval, r.start, r.end);
        Seconds(r.seconds);
        EXPECT_EQ(FishCount(), r.released)
            << "start " << r.start << ", end " << r.end << ", after " << r.seconds << " s";
    }
}

// Half a second apart, 5.25 seconds give ten releases, the last at 5.0. The line is centred on y =
// 1 with length 4, so heights run from -1 to 3.
TEST_F(FishSpawnerTest, ReleasedFishSwimAwayFromTheirSideOnTheSpawnLine) {
    for (bool left : {true, false}) {
        host.scene().Clear();
        auto& s = MakeSpawner(0.5f);
        s.isLeftSpawner = left;
        s.spawnLineX = left ? -12 : 12;
        s.spawnLineY = 1;
        s.spawnLineLength = 4;
        s.fishConfigs[0].speed = 2;
        s.fishConfigs[0].size = 0.7f;
        Seconds(5.25f);
        ASSERT_EQ(FishCount(), 10u);
        for (game::Fish* fish : rt::FindAll<game::Fish>()) {
            EXPECT_EQ(fish->moveRight, left);
            EXPECT_EQ(fish->GetComponent<rt::SpriteRenderer>()->flipX, left) << "drawn facing its way";
            EXPECT_FLOAT_EQ(fish->transform().localScale().x, 0.7f);
            EXPECT_EQ(fish->GetComponent<rt::PhysicsBody>()->velocity(), (rt::Vec2{left ? 2.0f : -2.0f, 0}));
            EXPECT_GE(fish->transform().position().y, -1.0f);
            EXPECT_LE(fish->transform().position().y, 3.0f);
        }
    }
}

// The three kinds need level 0, 1 and 3. Each has its own size, which serves as the key for
// counting them.
TEST_F(FishSpawnerTest, BiggerKindsJoinAtTheirLevel) {
    for (int level : {0, 1, 2, 3, 6}) {
        host.scene().Clear();
        rt::Random::Seed(5);
        if (level > 0) // no player counts as level 1
            MakePlayer().level = level;
        // The interval is shorter than a frame, yet no more than one fish is released per frame,
        // so 301 frames give about 300 fish.
        auto& s = MakeSpawner(0.001f); // one a frame
        s.fishConfigs = {
            {FishTemplate(), 1, 0, 10, 0}, {FishTemplate(), 2, 0, 10, 1}, {FishTemplate(), 3, 0, 10, 3}};
        Frames(301);
        std::map<float, int> bySize;
        for (game::Fish* fish : rt::FindAll<game::Fish>())
            ++bySize[fish->size];
        SCOPED_TRACE(testing::Message() << "player level " << level);
        EXPECT_EQ(bySize.size(), level >= 3 ? 3u : 2u);
        EXPECT_EQ(bySize.count(3.0f), level >= 3 ? 1u : 0u);
        // Two kinds should get about 150 each and three about 100 each. The margin of 40 allows
        // for chance.
        for (auto [size, count] : bySize) // equal chances among the allowed kinds
            EXPECT_NEAR(count, 300 / static_cast<int>(bySize.size()), 40) << "size " << size;
    }
}

// A kind without a template is passed over, while a template without a fish component is still
// created and then left alone.
TEST_F(FishSpawnerTest, SkipsBrokenKinds) {
    auto& s = MakeSpawner(0.5f);
    auto noFish = std::make_shared<rt::ObjectTemplate>(rt::ObjectTemplate{"Rock", [](rt::SceneObject&) {}});
    s.fishConfigs = {{nullptr, 1, 0, 10, 0}, {noFish, 1, 0, 10, 0}};
    Seconds(2.25f);
    EXPECT_EQ(FishCount(), 0u);
    // All four releases in 2.25 seconds made a rock, so the entry without a template did not use
    // up a turn.
    EXPECT_EQ(host.scene().objectCount(), 5u) << "the spawner and four rocks, left as they are";
}

TEST_F(FishSpawnerTest, TheRecordsScoreArrivesOneFrameLate) {
    auto& s = MakeSpawner(0.001f);
    s.fishConfigs[0].score = 25;
    // The window shuts before a second fish could confuse the check.
    s.endTime = 0.03f; // one release, in the first frame
    Frames(1);
    ASSERT_EQ(FishCount(), 1u);
    game::Fish* fish = rt::FindFirst<game::Fish>();
    EXPECT_EQ(fish->score, 1) << "the template's until the next frame";
    Frames(1);
    EXPECT_EQ(fish->score, 25);
    EXPECT_TRUE(log.Contains("Fish score set delayed: 25, fishScript.score: 25"));
}

// A boost given on release waits until the fish has started, and then multiplies its own speed: 2
// * 3 = 6. The original 2 must be remembered, since it is restored afterwards.
TEST_F(FishSpawnerTest, FishReleasedDuringAccelerationSwimBoostedFromTheirFirstFrame) {
    auto& events = host.scene().CreateObject("Events").AddComponent<game::EventManager>();
    events.fishSpeedBoostMultiplier = 3;
    auto& s = MakeSpawner(0.5f);
    s.fishConfigs[0].speed = 2;
    // One frame lets the event manager start before its event is set by hand.
    Frames(1);
    events.activeType = game::GameEventType::FishAcceleration;
    // Steps one frame at a time to stop in the very frame of the release. The limit of 100 keeps a
    // spawner that releases nothing from hanging the test.
    for (int i = 0; i < 100 && FishCount() == 0; ++i)
        Frames(1);
    ASSERT_EQ(FishCount(), 1u);
    game::Fish* fish = rt::FindFirst<game::Fish>();
    EXPECT_TRUE(fish->hasPendingBoost()) << "released this frame, not started yet";
    Frames(1);
    EXPECT_EQ(fish->GetComponent<rt::PhysicsBody>()->velocity(), (rt::Vec2{6, 0}));
    events.activeType = game::GameEventType::None;
    fish->RestoreOriginalSpeed();
    EXPECT_EQ(fish->GetComponent<rt::PhysicsBody>()->velocity(), (rt::Vec2{2, 0}));
}

TEST_F(FishSpawnerTest, FishReleasedDuringTheBlindBoxWearThePlayersLook) {
    MakePlayer();
    auto& events = host.scene().CreateObject("Events").AddComponent<game::EventManager>();
    auto& disguise = host.scene().CreateObject("Disguise").AddComponent<game::FishDisguiseManager>();
    MakeSpawner(0.5f);
    Frames(1);
    // The same spawner releases one fish without the event and one with it, so the event is the
    // only difference between them.
    for (bool blindBox : {false, true}) {
        events.activeType = blindBox ? game::GameEventType::FishBlindBox : game::GameEventType::None;
        const std::size_t before = FishCount();
        for (int i = 0; i < 100 && FishCount() == before; ++i)
            Frames(1);
        ASSERT_EQ(FishCount(), before + 1);
        game::Fish* newest = host.scene().FindAll<game::Fish>().back();
        EXPECT_EQ(disguise.IsFishDisguised(*newest), blindBox);
        EXPECT_EQ(newest->object().FindChild("DisguiseOverlay") != nullptr, blindBox);
    }
}

// ---- the initial scatter -----------------------------------------------------

TEST_F(FishSpawnerTest, InitialCountIsInsideTheRangeWhicheverWayItIsGiven) {
    // The range includes both ends and may be given in either order.
    struct Row {
        std::pair<int, int> range;
        int lo, hi;
    };
    for (Row r : {Row{{10, 20}, 10, 20}, Row{{20, 10}, 10, 20}, Row{{4, 4}, 4, 4}}) {
        // Starts beyond any possible count, so the first run replaces both the minimum and the
        // maximum.
        int seen[2] = {1000, -1};
        // Eighty fixed seeds are enough to draw both ends of the eleven possible counts, and the
        // result is the same on every run.
        for (std::uint64_t seed = 1; seed <= 80; ++seed) {
            host.scene().Clear();
            rt::Random::Seed(seed);
            auto& initial = host.scene().CreateObject("Initial").AddComponent<game::InitialFishSpawner>();
            initial.spawnCountRange = r.range;
            initial.fishConfigs.push_back({FishTemplate(), 1, 0, 10});
            Frames(1);
            int n = static_cast<int>(FishCount());
            seen[0] = std::min(seen[0], n);
            seen[1] = std::max(seen[1], n);
        }
        EXPECT_EQ(seen[0], r.lo) << r.range.first << ", " << r.range.second << ": both ends are drawn";
        EXPECT_EQ(seen[1], r.hi) << r.range.first << ", " << r.range.second;
    }
}

TEST_F(FishSpawnerTest, InitialFishFaceARandomWayInsideTheRectangle) {
    auto& initial = host.scene().CreateObject("Initial").AddComponent<game::InitialFishSpawner>();
    initial.spawnCountRange = {60, 60};
    initial.xRange = {-2, 2};
    initial.yRange = {1, 3};
    initial.fishConfigs.push_back({FishTemplate(), 0.8f, 1.5f, 30});
    // The second frame is needed for the score, which is set one frame after the release.
    Frames(2);
    int right = 0;
    for (game::Fish* fish : rt::FindAll<game::Fish>()) {
        right += fish->moveRight;
        EXPECT_EQ(fish->GetComponent<rt::SpriteRenderer>()->flipX, fish->moveRight);
        EXPECT_FLOAT_EQ(fish->transform().localScale().x, 0.8f) << "applied by the fish's own start-up";
        EXPECT_EQ(fish->score, 30);
        rt::Vec3 p = fish->transform().position();
        // The margin of 0.1 allows for the distance already swum.
        EXPECT_TRUE(p.x >= -2.1f && p.x <= 2.1f && p.y >= 0.9f && p.y <= 3.1f);
    }
    // About 30 of the 60 should face right. The wide bounds only rule out a fixed or badly uneven
    // choice.
    EXPECT_GT(right, 15);
    EXPECT_LT(right, 45);
    EXPECT_EQ(log.Count("InitialFishSpawner: Fish score set delayed: 30"), 60);
}

} // namespace
