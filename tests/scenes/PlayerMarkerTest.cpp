// The chevron over the player's fish is how a player finds itself among fish in
// its looks (the blind box), afterimages and mirrored copies: it is drawn over the
// fish through every event, and only over the player.
#include "Runtime/Render/SpriteRenderer.h"
#include "Script/Event/EventManager.h"
#include "Script/Player/PlayerController.h"

#include "scenes/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

class PlayerMarkerTest : public ::testing::Test {
protected:
    void TearDown() override { scenetest::EndTestMode(); }
};

TEST_F(PlayerMarkerTest, TheMarkIsOverThePlayerInEveryEvent) {
    const rt::Key keys[] = {rt::Key::Alpha1, rt::Key::Alpha2, rt::Key::Alpha3, rt::Key::Alpha4,
                            rt::Key::Alpha5, rt::Key::Alpha6, rt::Key::Alpha7, rt::Key::Alpha8,
                            rt::Key::Alpha9, rt::Key::Alpha0};
    for (rt::Key key : keys) {
        SCOPED_TRACE(static_cast<int>(key));
        rt::HeadlessDriver driver;
        ASSERT_TRUE(scenetest::LoadInTestMode(driver, "1-1"));
        auto* player = driver.scene().FindFirst<game::PlayerController>();
        auto* events = driver.scene().FindFirst<game::EventManager>();
        ASSERT_TRUE(player && events);
        player->lives = 99; // the events may bite; the mark is what is looked at
        scenetest::Tap(driver, key);
        driver.StepSeconds(2.5f); // past the "Ready..." into the effect
        EXPECT_TRUE(events->IsEventActive());
        int marks = 0;
        for (const rt::SpriteRenderer* r : rt::FindAll<rt::SpriteRenderer>()) {
            if (r->object().name() != "PlayerMarker")
                continue;
            ++marks;
            EXPECT_EQ(r->object().parent(), &player->object());
            EXPECT_TRUE(r->enabled() && r->object().activeInHierarchy());
            EXPECT_GT(r->color.a, 0.5f);
            const auto* fish = player->GetComponent<rt::SpriteRenderer>();
            EXPECT_EQ(r->sortingLayerId(), fish->sortingLayerId());
            EXPECT_GT(r->sortingOrder, fish->sortingOrder) << "drawn over the player's own picture";
        }
        EXPECT_EQ(marks, 1) << "one mark, on the player only";
    }
}

} // namespace
