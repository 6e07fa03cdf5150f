#include "Runtime/Core/Host.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/SceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string>* gTrace = nullptr;

class Tracer final : public rt::Component {
public:
    std::string label = "t";

protected:
    void Note(const std::string& what) {
        if (gTrace)
            gTrace->push_back(label + ":" + what);
    }
    void WhenCreated() override { Note("created"); }
    void WhenEnabled() override { Note("enabled"); }
    void WhenDisabled() override { Note("disabled"); }
    void OnStart() override { Note("start"); }
    void EveryFrame() override { Note("frame"); }
    void LateFrame() override { Note("late"); }
    void PhysicsStep() override { Note("physics"); }
    void WhenDestroyed() override { Note("destroyed"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gTrace = &trace; }
    void TearDown() override { gTrace = nullptr; }
    std::vector<std::string> trace;
};

TEST_F(LifecycleTest, CallbacksRunInFrameOrder) {
    rt::Host host;
    auto& obj = host.scene().CreateObject("a");
    obj.AddComponent<Tracer>();
    host.Frame(0.02f);
    host.scene().Destroy(obj);
    EXPECT_TRUE(rt::Ref<rt::SceneObject>(obj)) << "destruction waits for the end of the frame";
    host.Frame(0.02f);
    std::vector<std::string> expected = {"t:created", "t:enabled",  "t:start",    "t:physics",
                                         "t:frame",   "t:late",     "t:physics",  "t:frame",
                                         "t:late",    "t:disabled", "t:destroyed"};
    EXPECT_EQ(trace, expected);
}

TEST_F(LifecycleTest, InactiveObjectsWaitForCreationAndGetNoFrames) {
    rt::Host host;
    auto& obj = host.scene().CreateObject("a");
    obj.SetActive(false);
    obj.AddComponent<Tracer>();
    host.Frame(0.016f);
    EXPECT_TRUE(trace.empty());
    obj.SetActive(true);
    host.Frame(0.016f);
    obj.SetActive(false);
    host.Frame(0.016f);
    // The second frame brings the accumulated time past one physics step.
    std::vector<std::string> expected = {"t:created", "t:enabled", "t:start",   "t:physics",
                                         "t:frame",   "t:late",    "t:disabled"};
    EXPECT_EQ(trace, expected);
}

TEST_F(LifecycleTest, ComponentAddedDuringFrameStartsBeforeItsFirstFrame) {
    rt::Host host;
    auto& obj = host.scene().CreateObject("a");
    host.Frame(0.016f);
    auto& t = obj.AddComponent<Tracer>();
    t.label = "late";
    EXPECT_EQ(trace, (std::vector<std::string>{"t:created", "t:enabled"}));
    trace.clear();
    host.Frame(0.016f);
    EXPECT_EQ(trace, (std::vector<std::string>{"late:start", "late:physics", "late:frame", "late:late"}));
}

TEST_F(LifecycleTest, WeakHandlesFailOnceDestroyedAndSlotsReuseWithNewGeneration) {
    rt::Host host;
    auto& a = host.scene().CreateObject("a");
    rt::Ref<rt::SceneObject> ref(a);
    auto oldId = ref.id();
    host.scene().DestroyImmediate(a);
    EXPECT_FALSE(ref);
    auto& b = host.scene().CreateObject("b");
    rt::Ref<rt::SceneObject> fresh(b);
    EXPECT_EQ(fresh.id().index, oldId.index) << "the freed slot is reused";
    EXPECT_NE(fresh.id().generation, oldId.generation);
    EXPECT_FALSE(ref) << "the old handle never revives";
    EXPECT_TRUE(fresh);
}

TEST_F(LifecycleTest, FindFirstUsesActiveObjects) {
    rt::Host host;
    auto& a = host.scene().CreateObject("a");
    auto& ta = a.AddComponent<Tracer>();
    auto& b = host.scene().CreateObject("b");
    auto& tb = b.AddComponent<Tracer>();
    EXPECT_EQ(host.scene().FindFirst<Tracer>(), &ta);
    a.SetActive(false);
    EXPECT_EQ(host.scene().FindFirst<Tracer>(), &tb);
    EXPECT_EQ(host.scene().FindAll<Tracer>().size(), 1u);
    EXPECT_EQ(host.scene().FindAll<Tracer>(true).size(), 2u);
    host.scene().Destroy(b);
    host.Frame(0.016f);
    EXPECT_EQ(host.scene().FindFirst<Tracer>(), nullptr);
}

} // namespace
