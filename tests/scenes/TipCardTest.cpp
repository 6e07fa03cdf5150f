// A tip over the play of "1-1": the card turns see-through while the player's
// fish, or a fish near it that would eat it, is under the card, and opaque again
// once the water under it is clear; its button still closes it while faint. A card
// appears in a place where the player is not, if that leaves the event display and
// the puzzle's magnifier clear.
#include "Content/ControlSettings.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Platform/HeadlessDriver.h"
#include "Runtime/Render/Camera.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/RectTransform.h"
#include "Script/Fish/Fish.h"
#include "Script/Fish/FishSpawner.h"
#include "Script/Player/PlayerController.h"
#include "Script/Tutorial/PlayInSight.h"
#include "Script/Tutorial/TipCardSeeThrough.h"
#include "Script/Tutorial/TipCardSlots.h"
#include "Script/Tutorial/TutorialManager.h"

#include "scenes/SceneFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using game::PlayInSight;

class TipCardTest : public ::testing::Test {
protected:
    void Open(int w, int h, game::ControlMode mode) {
        game::ControlSettings::Set(mode);
        driver.emplace(rt::HeadlessOptions{.screenWidth = w, .screenHeight = h});
        ASSERT_TRUE(scenetest::LoadInTestMode(*driver, "1-1"));
        // Still water: no fish but the ones a case plants, and a player held still.
        for (game::FishSpawner* s : driver->scene().FindAll<game::FishSpawner>())
            s->SetEnabled(false);
        ClearFish();
        player = driver->scene().FindFirst<game::PlayerController>();
        ASSERT_TRUE(player);
        player->useMouseControl = false;
        seeThrough = driver->scene().FindFirst<game::TipCardSeeThrough>();
        ASSERT_TRUE(seeThrough);
    }
    void TearDown() override {
        driver.reset();
        game::ControlSettings::Clear();
        scenetest::EndTestMode();
    }
    void ClearFish() {
        for (game::Fish* f : driver->scene().FindAll<game::Fish>())
            driver->scene().DestroyImmediate(f->object());
    }
    // Opens a tip and waits out its fade-in.
    void ShowTip(const std::string& id) {
        game::TutorialManager::Instance()->TriggerTutorial(id);
        driver->StepSeconds(0.6f);
        ASSERT_TRUE(scenetest::Visible(*driver, "TutorialPanel"));
    }
    rt::Rect Card() {
        return PlayInSight::ScreenBoxOf(
            rt::RectTransform::On(scenetest::FindAnywhere(*driver, "TutorialPanel")));
    }
    // The world point at a screen point of the card's box, by fractions of it.
    rt::Vec3 UnderCard(float fx, float fy) {
        const rt::Rect c = Card();
        const rt::Vec3 w =
            rt::Camera::Main()->ScreenToWorldPoint({c.x + fx * c.width, c.y + fy * c.height, 0});
        return {w.x, w.y, 0};
    }
    void PlacePlayer(rt::Vec3 at) { player->transform().SetPosition(at); }
    // The alpha the card's text is drawn with: the fade's and the see-through's together.
    float DrawnAlpha() {
        return rt::CanvasGroup::AlphaOf(scenetest::FindAnywhere(*driver, "TutorialPanelTitle"));
    }

    std::optional<rt::HeadlessDriver> driver;
    game::PlayerController* player = nullptr;
    game::TipCardSeeThrough* seeThrough = nullptr;
};

TEST_F(TipCardTest, SeeThroughWhileThePlayerOrADangerNearItIsUnderTheCard) {
    Open(1280, 720, game::ControlMode::Keyboard);
    // High in the water, so that the card takes its low place, with room above it.
    PlacePlayer({0, 5, 0});
    driver->Step(2);
    ShowTip("tip_level_progress");
    ASSERT_EQ(scenetest::FindAnywhere(*driver, "TutorialPanel").GetComponent<game::TipCardSlots>()->slot(),
              0u);
    // A unit clear of the card's top edge; the camera holds still while the player
    // stays within its dead zone (5 units either side of the middle).
    const rt::Rect card = Card();
    const rt::Vec3 clear{0, player->GetComponent<rt::SpriteRenderer>()->WorldBounds().height / 2 + 1, 0};
    const rt::Vec3 above = UnderCard(0.5f, 1) + clear;
    struct Case {
        const char* what;
        rt::Vec3 playerAt;
        const char* fish; // planted under the card, still; null: none
        rt::Vec3 fishAt;
        bool seeThrough;
    };
    const Case cases[] = {
        {"the player under the card", UnderCard(0.5f, 0.5f), nullptr, {}, true},
        {"the player above it, nothing under", above, nullptr, {}, false},
        {"a shark under it, close to the player", above, "Fish_Shark", UnderCard(0.5f, 0.6f), true},
        {"a minnow under it, food", above, "Fish_Minnow", UnderCard(0.5f, 0.6f), false},
        {"a shark under its far end, far from the player", UnderCard(0.3f, 1) + clear, "Fish_Shark",
         UnderCard(0.98f, 0.1f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearFish();
        PlacePlayer(c.playerAt);
        if (c.fish) {
            rt::SceneObject* fish = rt::Instantiate(c.fish, c.fishAt);
            ASSERT_TRUE(fish);
            fish->GetComponent<game::Fish>()->moveSpeed = 0;
        }
        driver->StepSeconds(0.2f); // the ease takes 0.15 s
        const bool playerUnder = c.playerAt.y < above.y;
        ASSERT_EQ(PlayInSight::Overlap(Card(), PlayInSight::ScreenBoxes().front()), playerUnder);
        EXPECT_EQ(seeThrough->IsSeeThrough(), c.seeThrough);
        EXPECT_NEAR(DrawnAlpha(), c.seeThrough ? 0.3f : 1.0f, 1e-4f);
    }
    EXPECT_EQ(Card().y, card.y) << "a card that is up stays where it is";

    // Under it again: the card eases out rather than blinking, and still takes a press.
    ClearFish();
    PlacePlayer(UnderCard(0.5f, 0.5f));
    driver->Step(3);
    EXPECT_LT(DrawnAlpha(), 1.0f);
    EXPECT_GT(DrawnAlpha(), 0.3f);
    driver->StepSeconds(0.2f);
    EXPECT_NEAR(DrawnAlpha(), 0.3f, 1e-4f);
    scenetest::Press(*driver, "TutorialCloseButton");
    EXPECT_FALSE(scenetest::Visible(*driver, "TutorialPanel"));
    EXPECT_TRUE(driver->log().Contains("教程已关闭"));
}

TEST_F(TipCardTest, ACardAppearsWhereThePlayerIsNotIfThatLeavesTheEventDisplayAndTheLensClear) {
    struct Case {
        int w, h;
        game::ControlMode mode;
        rt::Key event; // the test key of an event whose own tip appears as it starts; None: no event
        std::size_t playerUnder, expected;
    };
    const Case cases[] = {
        {1280, 720, game::ControlMode::Keyboard, rt::Key::None, 0, 1},
        {1280, 720, game::ControlMode::Keyboard, rt::Key::None, 1, 0},
        // The event's bar lies in the HUD's band, above the high place: the card may go there.
        {1280, 720, game::ControlMode::Keyboard, rt::Key::Alpha7, 0, 1},
        {720, 1280, game::ControlMode::Joystick, rt::Key::None, 0, 1},
        {720, 1280, game::ControlMode::Joystick, rt::Key::None, 1, 0},
        {720, 1280, game::ControlMode::Joystick, rt::Key::Alpha7, 0, 1},
        // Upright the puzzle's magnifier hangs under the HUD, above the high place: the card may go there.
        {720, 1280, game::ControlMode::Joystick, rt::Key::Alpha4, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << (c.event != rt::Key::None ? " event" : "")
                                          << ", the player under place " << c.playerUnder);
        Open(c.w, c.h, c.mode);
        auto* places = scenetest::FindAnywhere(*driver, "TutorialPanel").GetComponent<game::TipCardSlots>();
        ASSERT_TRUE(places);
        ASSERT_EQ(places->slots().size(), 2u);
        places->Take(c.playerUnder);
        PlacePlayer(UnderCard(0.5f, 0.5f));
        driver->Step(2);
        ASSERT_TRUE(PlayInSight::Overlap(Card(), PlayInSight::ScreenBoxes().front()));
        if (c.event != rt::Key::None) {
            scenetest::Tap(*driver, c.event);
            ASSERT_TRUE(driver->StepUntil([&] { return scenetest::Visible(*driver, "TutorialPanel"); }, 30));
        } else {
            ShowTip("tip_level_progress");
        }
        EXPECT_EQ(places->slot(), c.expected);
        EXPECT_EQ(PlayInSight::Overlap(Card(), PlayInSight::ScreenBoxes().front()),
                  c.expected == c.playerUnder);
        driver.reset();
        scenetest::EndTestMode();
    }
}

} // namespace
