/*
 * Pins down which callbacks a component gets, in what order, and when a destroyed object stops
 * getting them. Tracer writes its callbacks into a shared trace that tests compare with the full
 * expected sequence, while SharedOnce and Sibling count theirs. The tests drive a host frame by
 * frame and change objects between frames, so a callback's place shows whether it ran at once or
 * waited for a frame. The last tests cover weak handles and lookups by type.
 */
#include "Runtime/Core/Host.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/SceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Global because the scene constructs the components, which hold no link to the fixture. While it
// is null, Note drops its calls.
std::vector<std::string>* gTrace = nullptr;

class Tracer final : public rt::Component {
public:
    std::string label = "t";

protected:
    // The label is read at the time of the call, so changing it affects later entries only.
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
    // The host is a local of the test body and is gone before this runs, so callbacks from its
    // destruction still find a live trace.
    void TearDown() override { gTrace = nullptr; }
    std::vector<std::string> trace;
};

TEST_F(LifecycleTest, CallbacksRunInFrameOrder) {
    rt::Host host;
    auto& obj = host.scene().CreateObject("a");
    obj.AddComponent<Tracer>();
    // 0.02 s is enough for a physics step within this one frame. The tests that use 0.016 s need a
    // second frame for it.
    host.Frame(0.02f);
    host.scene().Destroy(obj);
    EXPECT_TRUE(rt::Ref<rt::SceneObject>(obj)) << "destruction waits for the end of the frame";
    host.Frame(0.02f);
    // Once marked, the object gets no more frames: only its way out.
    std::vector<std::string> expected = {"t:created", "t:enabled", "t:start",    "t:physics",
                                         "t:frame",   "t:late",    "t:disabled", "t:destroyed"};
    EXPECT_EQ(trace, expected);
}

// A shared instance: a later duplicate destroys its own object as soon as it exists.
class SharedOnce final : public rt::Component {
public:
    struct Counts {
        int created = 0, enabled = 0, start = 0, frame = 0, late = 0, physics = 0, routine = 0, disabled = 0,
            destroyed = 0;
    };
    // Static, so it outlives a host. The test clears it before and after use to keep runs
    // independent.
    static inline rt::Ref<SharedOnce> first;
    Counts counts;
    bool duplicate = false;

protected:
    void WhenCreated() override {
        ++counts.created;
        // A Ref whose target has been destroyed tests false, so a stale entry is replaced and does
        // not make the newcomer a duplicate.
        if (first && first.get() != this) {
            duplicate = true;
            // This only marks the object. The component stays valid for the rest of the function
            // and goes at the end of the frame.
            rt::Destroy(object());
            // Refused: a doomed object's routines never start.
            StartRoutine([](SharedOnce& self) -> rt::Routine {
                ++self.counts.routine;
                co_return;
            }(*this));
            return;
        }
        first = rt::Ref<SharedOnce>(*this);
    }
    void WhenEnabled() override { ++counts.enabled; }
    void OnStart() override { ++counts.start; }
    void EveryFrame() override { ++counts.frame; }
    void LateFrame() override { ++counts.late; }
    void PhysicsStep() override { ++counts.physics; }
    void WhenDisabled() override { ++counts.disabled; }
    void WhenDestroyed() override { ++counts.destroyed; }
};

// Counts what a sibling on the duplicate's object hears.
class Sibling final : public rt::Component {
public:
    int calls = 0;

protected:
    void OnStart() override { ++calls; }
    void EveryFrame() override { ++calls; }
    void PhysicsStep() override { ++calls; }
};

TEST_F(LifecycleTest, DuplicateDestroyedWhenCreatedHearsNothingMore) {
    rt::Host host;
    SharedOnce::first = {};
    auto& keep = host.scene().CreateObject("shared");
    auto& original = keep.AddComponent<SharedOnce>();
    host.Frame(0.02f);
    // The duplicate arrives with a scene built later, as after a return to a level.
    host.scene().BeginConstruction();
    auto& again = host.scene().CreateObject("shared again");
    auto& dup = again.AddComponent<SharedOnce>();
    auto& sibling = again.AddComponent<Sibling>();
    // Weak handles, because the plain references dup and sibling dangle once the frame below has
    // destroyed the object.
    rt::Ref<SharedOnce> dupRef(dup);
    rt::Ref<Sibling> siblingRef(sibling);
    host.scene().EndConstruction(&again);
    EXPECT_TRUE(dup.duplicate);
    EXPECT_EQ(host.scene().FindAll<SharedOnce>().size(), 1u) << "lookups skip the doomed duplicate";
    // Copied while the duplicate still exists, since its counters cannot be read after the frame.
    const SharedOnce::Counts seen = dup.counts;
    const int siblingCalls = sibling.calls;
    host.Frame(0.02f);
    EXPECT_FALSE(dupRef);
    EXPECT_FALSE(siblingRef);
    EXPECT_EQ(seen.created, 1);
    for (int n : {seen.enabled, seen.start, seen.frame, seen.late, seen.physics, seen.routine, seen.disabled,
                  seen.destroyed})
        EXPECT_EQ(n, 0);
    EXPECT_EQ(siblingCalls, 0);
    // Two frames have run, yet start came only once.
    EXPECT_EQ(original.counts.start, 1);
    EXPECT_EQ(original.counts.frame, 2) << "the first instance runs on";
    SharedOnce::first = {};
}

TEST_F(LifecycleTest, MarkedObjectGetsNoStartAndItsRunningRoutinesStop) {
    rt::Host host;
    auto& obj = host.scene().CreateObject("a");
    auto& t = obj.AddComponent<Tracer>();
    int resumed = 0;
    // The counter is passed as a parameter, not captured: a coroutine keeps its parameters in its
    // own frame, while captures would die with this temporary lambda.
    t.StartRoutine([](int& n) -> rt::Routine {
        for (;;) {
            co_await rt::NextFrame();
            ++n;
        }
    }(resumed));
    host.scene().Destroy(obj); // before its first frame
    host.Frame(0.02f);
    // Creation and enabling ran inside AddComponent, before the object was marked. They are still
    // paired with disabled and destroyed, but start, which waits for a frame, is skipped.
    EXPECT_EQ(trace, (std::vector<std::string>{"t:created", "t:enabled", "t:disabled", "t:destroyed"}));
    // The routine never got past its first co_await.
    EXPECT_EQ(resumed, 0);
}

TEST_F(LifecycleTest, InactiveObjectsWaitForCreationAndGetNoFrames) {
    rt::Host host;
    auto& obj = host.scene().CreateObject("a");
    // Deactivated before the component is added, so even its creation callback is held back until
    // the object becomes active.
    obj.SetActive(false);
    obj.AddComponent<Tracer>();
    host.Frame(0.016f);
    EXPECT_TRUE(trace.empty());
    obj.SetActive(true);
    host.Frame(0.016f);
    // Disabling is reported at once, and the frame that follows adds nothing to the trace.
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
    // On an active object both callbacks run inside AddComponent, before the new label is set,
    // hence the prefix t.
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
    // Frees the slot at once, without waiting for a frame, so the next object created can take it.
    host.scene().DestroyImmediate(a);
    EXPECT_FALSE(ref);
    auto& b = host.scene().CreateObject("b");
    rt::Ref<rt::SceneObject> fresh(b);
    EXPECT_EQ(fresh.id().index, oldId.index) << "the freed slot is reused";
    // The index alone would make the old handle point at b. The changed generation tells the two
    // apart.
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
    // Both objects are active, and the one created first is returned.
    EXPECT_EQ(host.scene().FindFirst<Tracer>(), &ta);
    a.SetActive(false);
    EXPECT_EQ(host.scene().FindFirst<Tracer>(), &tb);
    EXPECT_EQ(host.scene().FindAll<Tracer>().size(), 1u);
    // Passing true includes components on inactive objects.
    EXPECT_EQ(host.scene().FindAll<Tracer>(true).size(), 2u);
    host.scene().Destroy(b);
    host.Frame(0.016f);
    // b is destroyed, and a still exists but is inactive, so the default lookup finds nothing.
    EXPECT_EQ(host.scene().FindFirst<Tracer>(), nullptr);
}

} // namespace
