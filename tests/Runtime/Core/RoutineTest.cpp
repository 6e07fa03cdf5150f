/*
 * Drives routines and by-name invocations through real host frames and checks when they resume,
 * finish or stop. A test component bumps counters from its routines and its "Ping" method, and the
 * tests read them between runs of frames. Time moves only as frames are run, so a wait ends after
 * a predictable number of them. The last test looks at the order within a frame and at what a new
 * host starts with.
 */
#include "Runtime/Core/Host.h"
#include "Runtime/Core/Invoker.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/RoutineScheduler.h"
#include "Runtime/Core/Time.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Waiter final : public rt::Component {
public:
    int scaledDone = 0, unscaledDone = 0, frames = 0, chained = 0, invoked = 0;
    rt::RoutineHandle inner;
    std::string order; // 'r' for each resume of Stepper, 'i' for each Ping

    rt::Routine Scaled() {
        co_await rt::WaitSeconds(0.5f);
        ++scaledDone;
    }
    rt::Routine Unscaled() {
        co_await rt::WaitUnscaled(0.5f);
        ++unscaledDone;
    }
    // Counts before its first wait and never returns, so only stopping it from outside ends it.
    rt::Routine CountFrames() {
        for (;;) {
            ++frames;
            co_await rt::NextFrame();
        }
    }
    rt::Routine Stepper() {
        for (;;) {
            co_await rt::NextFrame();
            order += 'r';
        }
    }
    // Finishes only after the inner routine has, so chained stays 0 for as long as Scaled is
    // waiting.
    rt::Routine Outer() {
        inner = StartRoutine(Scaled());
        co_await inner;
        ++chained;
    }

protected:
    void WhenCreated() override {
        DefineMethod("Ping", [this] {
            ++invoked;
            order += 'i';
        });
    }
};

class RoutineTest : public ::testing::Test {
protected:
    // Adds a half before truncating, so that a product just under a whole number does not lose a
    // frame. 0.55 s becomes 28 frames, 0.56 s in all.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5f); ++i)
            host.Frame(0.02f);
    }
    rt::Host host;
    // Must stay declared after host, as members are initialised in that order and this one uses
    // the scene.
    Waiter& w = host.scene().CreateObject("w").AddComponent<Waiter>();
};

TEST_F(RoutineTest, ScaledWaitsFreezeAtTimeScaleZeroAndUnscaledOnesDoNot) {
    rt::Time::SetTimeScale(0);
    w.StartRoutine(w.Scaled());
    w.StartRoutine(w.Unscaled());
    Run(1.0f);
    EXPECT_EQ(w.scaledDone, 0);
    EXPECT_EQ(w.unscaledDone, 1);
    rt::Time::SetTimeScale(1);
    Run(0.6f);
    EXPECT_EQ(w.scaledDone, 1);
}

TEST_F(RoutineTest, WaitingForAnotherRoutineAndStopping) {
    w.StartRoutine(w.Outer());
    Run(0.3f);
    EXPECT_EQ(w.chained, 0);
    Run(0.3f);
    EXPECT_EQ(w.scaledDone, 1);
    EXPECT_EQ(w.chained, 1);

    auto counter = w.StartRoutine(w.CountFrames());
    Run(0.1f);
    int seen = w.frames;
    EXPECT_GE(seen, 5);
    w.StopRoutine(counter);
    Run(0.1f);
    EXPECT_EQ(w.frames, seen);
}

TEST_F(RoutineTest, RoutinesStopWhenTheObjectGoesInactive) {
    w.StartRoutine(w.CountFrames());
    host.Frame(0.02f);
    w.object().SetActive(false);
    int seen = w.frames;
    // Active again before any frame runs, so a routine that had merely been paused would go on
    // counting and be noticed.
    w.object().SetActive(true);
    Run(0.2f);
    EXPECT_EQ(w.frames, seen) << "an inactive object's routines end; they are not resumed";
}

TEST_F(RoutineTest, InvokeByNameOnceRepeatingAndCancelled) {
    w.Invoke("Ping", 0.1f);
    EXPECT_TRUE(w.IsInvoking("Ping"));
    Run(0.2f);
    EXPECT_EQ(w.invoked, 1);
    EXPECT_FALSE(w.IsInvoking("Ping"));

    w.InvokeRepeating("Ping", 0.0f, 0.1f);
    // The 28 frames end at 0.56 s, past the call due at 0.5 but short of the one at 0.6.
    Run(0.55f);
    EXPECT_EQ(w.invoked, 1 + 6); // at 0, 0.1 ... 0.5
    w.CancelInvoke("Ping");
    Run(0.5f);
    EXPECT_EQ(w.invoked, 7);
}

TEST_F(RoutineTest, InvokingAnUnknownMethodLogsAnError) {
    rt::LogCapture log;
    w.Invoke("Nope", 0.1f);
    EXPECT_TRUE(log.ContainsAt(rt::LogLevel::Error, "w: no method named Nope to invoke"));
    EXPECT_FALSE(w.IsInvoking("Nope"));
}

// The routines and invocations are the host's: the next host starts with none, and
// within a frame the routines run before the invocations.
TEST(RoutineHostTest, EachHostHasItsOwnRoutinesAndInvocationsRunAfterThem) {
    {
        rt::Host first;
        auto& w = first.scene().CreateObject("w").AddComponent<Waiter>();
        w.StartRoutine(w.Stepper());
        w.InvokeRepeating("Ping", 0.0f, 0.01f); // due every frame
        for (int i = 0; i < 3; ++i)
            first.Frame(0.02f);
        EXPECT_EQ(w.order, "ririri");
        EXPECT_EQ(rt::RoutineScheduler::Current().RunningCount(), 1u);
    }
    // The block's end destroyed the first host, and its scheduler and invoker went with it.
    EXPECT_EQ(rt::RoutineScheduler::Find(), nullptr);
    EXPECT_EQ(rt::Invoker::Find(), nullptr);
    rt::Host second;
    auto& w = second.scene().CreateObject("w").AddComponent<Waiter>();
    EXPECT_EQ(rt::RoutineScheduler::Current().RunningCount(), 0u);
    EXPECT_FALSE(w.IsInvoking("Ping"));
    // A repeat left over from the first host would fire in this frame.
    second.Frame(0.02f);
    EXPECT_EQ(w.invoked, 0);
}

} // namespace
