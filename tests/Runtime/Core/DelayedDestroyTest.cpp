// Destruction after a delay: the scene keeps the request, in scaled time.
#include "Runtime/Core/Host.h"
#include "Runtime/Core/Time.h"

#include <gtest/gtest.h>

namespace {

// Asks for an object's destruction after a delay, then may itself go first.
class Requester final : public rt::Component {
public:
    rt::Ref<rt::SceneObject> victim;
    float delay = 1;

protected:
    void OnStart() override {
        if (rt::SceneObject* v = victim.get())
            rt::Destroy(*v, delay);
    }
};

class DelayedDestroyTest : public ::testing::Test {
protected:
    // Frames of 1/16 s, exact in binary.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            host.Frame(1.0f / 16);
    }
    rt::Host host;
};

TEST_F(DelayedDestroyTest, HappensOnTimeAfterItsRequesterIsGone) {
    auto& victim = host.scene().CreateObject("Effect");
    auto& requesterObject = host.scene().CreateObject("Requester");
    auto& requester = requesterObject.AddComponent<Requester>();
    requester.victim = &victim;
    requester.delay = 1;
    rt::Ref<rt::SceneObject> ref(victim);
    Frames(1); // the request is made at game time 1/16
    host.scene().Destroy(requesterObject);
    Frames(15); // 1.0: not yet due
    EXPECT_TRUE(ref);
    Frames(1); // 1 + 1/16: due
    EXPECT_FALSE(ref);
    EXPECT_EQ(host.scene().pendingDelayedDestroys(), 0u);
}

TEST_F(DelayedDestroyTest, StopsAtTimeScaleZero) {
    auto& victim = host.scene().CreateObject("Effect");
    rt::Ref<rt::SceneObject> ref(victim);
    rt::Destroy(victim, 0.5f);
    rt::Time::SetTimeScale(0);
    Frames(20);
    EXPECT_TRUE(ref) << "paused game time holds the request";
    rt::Time::SetTimeScale(1);
    Frames(8);
    EXPECT_FALSE(ref);
}

TEST_F(DelayedDestroyTest, ZeroDelayGoesAtThisFramesEndAndAnEarlierDestroyDropsTheRequest) {
    auto& now = host.scene().CreateObject("Now");
    auto& early = host.scene().CreateObject("Early");
    rt::Ref<rt::SceneObject> nowRef(now), earlyRef(early);
    rt::Destroy(now, 0);
    rt::Destroy(early, 10);
    host.scene().Destroy(early);
    Frames(1);
    EXPECT_FALSE(nowRef);
    EXPECT_FALSE(earlyRef);
    EXPECT_EQ(host.scene().pendingDelayedDestroys(), 0u);
}

} // namespace
