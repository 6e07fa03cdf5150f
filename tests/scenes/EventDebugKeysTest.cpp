// Level "1-1" started with --test-mode: the digit keys (1-9, then 0) start the events one by one.
#include "Runtime/Input/Input.h"
#include "Runtime/Platform/HeadlessDriver.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/Event/EventManager.h"
#include "Script/GameManager.h"

#include "scenes/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using game::EventManager;
using game::GameEventType;

// Presses digit keys in a level loaded in test mode and reads the result from the event manager's
// public state, its two labels and the log. The manager is found once in SetUp and stays valid
// because no test here reloads the scene. Test mode is switched on from outside the fixture, so
// TearDown has to end it for the tests that follow.
class EventDebugKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scenetest::LoadInTestMode(driver, "1-1"));
        events = driver.scene().FindFirst<EventManager>();
        ASSERT_TRUE(events && events->TestMode);
    }
    void TearDown() override { scenetest::EndTestMode(); }

    // Holds the keys down for one frame, then lets go.
    void Tap(std::initializer_list<rt::Key> keys) {
        // The keys go down inside the step's callback, so all of them are new presses in the same
        // frame. That is what lets a test press two at once.
        driver.Step(1, [&](long) {
            for (rt::Key k : keys)
                rt::Input::PressKey(k);
        });
        for (rt::Key k : keys)
            rt::Input::ReleaseKey(k);
        driver.Step(1);
    }

    rt::HeadlessDriver driver;
    EventManager* events = nullptr;
};

TEST_F(EventDebugKeysTest, EachDigitStartsItsEvent) {
    struct Case {
        rt::Key key;
        GameEventType type;
        const char* name;
    };
    // Two rows show the same name, "加速", so the name alone cannot tell those events apart; the
    // check on activeType does.
    const Case cases[] = {
        {rt::Key::Alpha1, GameEventType::EatMechanicInverted, "以小吃大"},
        {rt::Key::Alpha2, GameEventType::BullyFishEvent, "恶霸"},
        {rt::Key::Alpha3, GameEventType::FishBlindBox, "盲盒"},
        {rt::Key::Alpha4, GameEventType::Puzzle, "拼图"},
        {rt::Key::Alpha5, GameEventType::FishAcceleration, "加速"},
        {rt::Key::Alpha6, GameEventType::InvertMovement, "反向"},
        {rt::Key::Alpha7, GameEventType::Mirror, "镜子"},
        {rt::Key::Alpha8, GameEventType::Stutter, "卡顿"},
        {rt::Key::Alpha9, GameEventType::MaterialLoss, "材质"},
        {rt::Key::Alpha0, GameEventType::SpeedBoost, "加速"},
    };
    // Follows the manager's own total. The logged line holds both type and count, so a key that
    // started two events, or none, breaks the match from there on.
    int count = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(game::ToString(c.type));
        Tap({c.key});
        ++count;
        EXPECT_TRUE(driver.log().Contains(
            rt::Format("EventManager: 事件触发 - 类型: {0}, 总触发次数: {1}", c.type, count)));
        // Read right after the tap, while the event is still in its Ready phase.
        EXPECT_EQ(events->activeType, c.type);
        EXPECT_EQ(events->eventNameText->text, c.name);
        EXPECT_EQ(events->eventTimerText->text, "Ready...");
        // Let the effect take hold before the next key replaces the event (the
        // puzzle waits for its gaps; the next key clears it).
        driver.StepSeconds(2);
        EXPECT_EQ(events->activeType, c.type);
    }
    // The count is one per key, so replacing a running event neither loses nor repeats a start.
    EXPECT_EQ(events->GetEventCount(), 10);
    EXPECT_EQ(events->eventNameText->text, "加速");
    // Two seconds after the last key the Ready phase is over and the timer shows something else.
    EXPECT_NE(events->eventTimerText->text, "Ready...");
}

TEST_F(EventDebugKeysTest, OneEventAFrameAndOnlyWithTestMode) {
    // The later digit is listed first, so the order of pressing cannot be what makes 2 win.
    Tap({rt::Key::Alpha8, rt::Key::Alpha2});
    EXPECT_EQ(events->activeType, GameEventType::BullyFishEvent) << "the keys are tried from 1 to 8";
    EXPECT_EQ(events->GetEventCount(), 1);

    // Bully is still the active event from above, so an ignored key shows as an unchanged type and
    // count, not as None.
    events->TestMode = false;
    Tap({rt::Key::Alpha3});
    EXPECT_EQ(events->activeType, GameEventType::BullyFishEvent);
    EXPECT_EQ(events->GetEventCount(), 1);
}

TEST_F(EventDebugKeysTest, NoEventStartsUnderTheGameOverPanel) {
    // The game is ended before any event has started, so None and 0 are the untouched starting
    // values.
    driver.scene().FindFirst<game::GameManager>()->GameOver();
    Tap({rt::Key::Alpha1});
    EXPECT_EQ(events->activeType, GameEventType::None);
    EXPECT_EQ(events->GetEventCount(), 0);
}

} // namespace
