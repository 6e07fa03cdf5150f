// The scene's bookkeeping that keeps big scenes cheap: callbacks a component does
// not override are skipped without losing the ones it has, index holes are closed
// up lazily without changing creation order, and many roots go in one batch.
#include "Runtime/Core/Host.h"
#include "Runtime/Core/Routine.h"
#include "Runtime/Core/RoutineScheduler.h"
#include "Runtime/Core/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Not "n" + std::to_string(i): GCC 12 warns falsely about that in optimised builds.
std::string Named(const char* prefix, int i) {
    std::string name = prefix;
    name += std::to_string(i);
    return name;
}

std::vector<std::string>* gTrace = nullptr;

void Note(const std::string& what) {
    if (gTrace)
        gTrace->push_back(what);
}

// Overrides no frame callback at all.
class Quiet final : public rt::Component {
protected:
    void WhenCreated() override { Note("created"); }
    void WhenEnabled() override { Note("enabled"); }
    void OnStart() override { Note("start"); }
    void WhenDisabled() override { Note("disabled"); }
    void WhenDestroyed() override { Note("destroyed"); }
};

// Overrides only the late frame.
class LateOnly final : public rt::Component {
protected:
    void LateFrame() override { Note("late"); }
};

class Numbered final : public rt::Component {
public:
    int number = 0;
};

class SceneScaleTest : public ::testing::Test {
protected:
    void SetUp() override { gTrace = &trace; }
    void TearDown() override { gTrace = nullptr; }
    std::vector<std::string> trace;
};

TEST_F(SceneScaleTest, SkippedFrameCallbacksKeepTheOthers) {
    rt::Host host;
    auto& a = host.scene().CreateObject("a");
    a.AddComponent<Quiet>();
    a.AddComponent<LateOnly>();
    for (int i = 0; i < 3; ++i)
        host.Frame(0.02f);
    host.scene().Destroy(a); // marked: the next frame's loops skip it, its end deletes it
    host.Frame(0.02f);
    const std::vector<std::string> expected = {"created", "enabled", "start",    "late",
                                               "late",    "late",    "disabled", "destroyed"};
    EXPECT_EQ(trace, expected);
}

TEST_F(SceneScaleTest, LookupsKeepCreationOrderThroughHolesAndCompaction) {
    rt::Host host;
    std::vector<Numbered*> all;
    for (int i = 0; i < 300; ++i) {
        auto& o = host.scene().CreateObject(Named("n", i));
        o.AddComponent<Numbered>().number = i;
    }
    host.Frame(0.02f);
    // A few holes stay open; then enough go that the lists are closed up.
    for (int wave : {3, 200}) {
        int destroyed = 0;
        for (Numbered* n : host.scene().FindAll<Numbered>())
            if (n->number % 2 == 1 && destroyed < wave) {
                host.scene().Destroy(n->object());
                ++destroyed;
            }
        host.Frame(0.02f);
        std::vector<int> numbers;
        for (Numbered* n : host.scene().FindAll<Numbered>())
            numbers.push_back(n->number);
        ASSERT_FALSE(numbers.empty());
        EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end())) << "after a wave of " << wave;
        EXPECT_EQ(numbers.size(), host.scene().CountOf<Numbered>());
        EXPECT_EQ(numbers.size(), host.scene().componentCount());
        EXPECT_EQ(host.scene().FindFirst<Numbered>()->number, 0);
    }
    // New components go after the old ones.
    host.scene().CreateObject("late").AddComponent<Numbered>().number = 1000;
    EXPECT_EQ(host.scene().FindAll<Numbered>().back()->number, 1000);
}

// A caller that kept the count of components added finds exactly those that
// arrived since and are still here, in order, though holes opened among them and
// the index was closed up in between.
TEST_F(SceneScaleTest, ArrivalsSinceACountOutlastHolesAndCompaction) {
    rt::Host host;
    rt::Scene& scene = host.scene();
    for (int i = 0; i < 300; ++i)
        scene.CreateObject(Named("old", i)).AddComponent<Numbered>().number = i;
    const std::uint64_t since = scene.AddedCount<Numbered>();
    for (int i = 0; i < 20; ++i)
        scene.CreateObject(Named("new", i)).AddComponent<Numbered>().number = 1000 + i;
    EXPECT_EQ(scene.AddedCount<Numbered>(), since + 20);
    // Most of the old ones go (the index is closed up), and every third new one.
    for (Numbered* n : scene.FindAll<Numbered>())
        if ((n->number < 1000 && n->number % 4 != 0) || (n->number >= 1000 && n->number % 3 == 0))
            scene.Destroy(n->object());
    host.Frame(0.02f);
    std::vector<int> arrived;
    scene.ForEachAddedSince<Numbered>(since, [&](Numbered& n) { arrived.push_back(n.number); });
    const std::vector<int> expected = {1000, 1001, 1003, 1004, 1006, 1007, 1009,
                                       1010, 1012, 1013, 1015, 1016, 1018, 1019};
    EXPECT_EQ(arrived, expected);
    arrived.clear();
    scene.ForEachAddedSince<Numbered>(scene.AddedCount<Numbered>(),
                                      [&](Numbered& n) { arrived.push_back(n.number); });
    EXPECT_TRUE(arrived.empty());
    // The order ForEach keeps, for a few found another way.
    auto all = scene.FindAll<Numbered>();
    EXPECT_TRUE(all.front()->AddedBefore(*all.back()));
    EXPECT_FALSE(all.back()->AddedBefore(*all.front()));
}

TEST_F(SceneScaleTest, ManyRootsDestroyedAtOnceLeaveTheRestInOrder) {
    rt::Host host;
    std::vector<rt::SceneObject*> objects;
    for (int i = 0; i < 50; ++i)
        objects.push_back(&host.scene().CreateObject(Named("r", i)));
    for (int i = 0; i < 50; i += 3)
        host.scene().Destroy(*objects[static_cast<std::size_t>(i)]);
    host.Frame(0.02f);
    std::vector<std::string> names;
    for (const auto& r : host.scene().roots())
        names.push_back(r->name());
    std::vector<std::string> expected;
    for (int i = 0; i < 50; ++i)
        if (i % 3 != 0)
            expected.push_back(Named("r", i));
    EXPECT_EQ(names, expected);
}

rt::Routine Forever() {
    for (;;)
        co_await rt::NextFrame{};
}

TEST_F(SceneScaleTest, StoppingAComponentsRoutinesLeavesOtherOwnersRunning) {
    rt::Host host;
    auto& a = host.scene().CreateObject("a").AddComponent<Numbered>();
    auto& b = host.scene().CreateObject("b").AddComponent<Numbered>();
    host.Frame(0.02f);
    auto ra = rt::RoutineScheduler::Current().Start(a, Forever());
    auto rb = rt::RoutineScheduler::Current().Start(b, Forever());
    host.scene().Destroy(a.object());
    host.Frame(0.02f);
    EXPECT_FALSE(rt::RoutineScheduler::Current().IsRunning(ra));
    EXPECT_TRUE(rt::RoutineScheduler::Current().IsRunning(rb));
}

} // namespace
