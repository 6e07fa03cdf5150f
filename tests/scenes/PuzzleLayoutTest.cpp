// The puzzle of "1-1" on the screens the game is played on: the magnifier never
// lies over a hole or where a tile starts, wherever the camera stands along the reef;
// the puzzle's first-time tip leaves the holes and the tiles in sight, even when
// the only place clear of them lies over the player's fish; and a tile or hole out of
// view gets a marker at the screen's edge that points towards it.
#include "Content/ControlSettings.h"
#include "Content/GameOptions.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Input/Input.h"
#include "Runtime/Platform/HeadlessDriver.h"
#include "Runtime/Render/Camera.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/Player/PlayerController.h"
#include "Script/Puzzle/PuzzleEdgeMarkers.h"
#include "Script/Puzzle/PuzzleManager.h"
#include "Script/Tutorial/PlayInSight.h"
#include "Script/Tutorial/TipCardSlots.h"

#include "scenes/SceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using game::PlayInSight;

// One case of the parameterised suites: a screen size in pixels, the control mode set for it and
// whether the HUD texts are enlarged. SetUp turns it into a control setting, a driver and a game
// option before the scene loads, so the level is laid out for that screen from the start. A case
// that leaves largeText out gets the normal texts.
struct Screen {
    int w, h;
    game::ControlMode mode;
    bool largeText = false; // the option for larger HUD texts
};

// Brings "1-1" to the point where the puzzle runs and its holes are cut, then measures things in
// one shared space, screen pixels: BoxOf for pieces in the world, UiBox for parts of the
// interface. Only boxes in the same space can be compared with Overlap. Two further suites use
// this fixture through aliases, each with its own list of screens.
class PuzzleLayout : public ::testing::TestWithParam<Screen> {
protected:
    // The order matters: the control mode, the settings store and the test mode are in place
    // before the scene loads. The large-text option is written after the in-memory store is set
    // up, as it would otherwise go into the store being replaced.
    void SetUp() override {
        game::ControlSettings::Set(GetParam().mode);
        driver.emplace(rt::HeadlessOptions{.screenWidth = GetParam().w, .screenHeight = GetParam().h});
        // As LoadInTestMode, with the option set in the fresh store.
        scenetest::InMemoryTutorialSeen();
        if (GetParam().largeText)
            game::GameOptions::SetLargeHudText(true);
        game::GameContent::Register({.testMode = true});
        ASSERT_TRUE(scenetest::LoadRunning(*driver, "1-1"));
        // Key 4 starts the puzzle only because test mode was registered above.
        scenetest::Tap(*driver, rt::Key::Alpha4);
        driver->StepSeconds(1.8f); // past "Ready...": the holes are cut
        puzzle = driver->scene().FindFirst<game::PuzzleManager>();
        // A fatal failure in SetUp keeps the test body from running, so the tests may use puzzle
        // without checking it again.
        ASSERT_TRUE(puzzle && puzzle->IsPuzzleEventActive());
        ASSERT_FALSE(puzzle->GeneratedGaps().empty());
    }
    // Runs even when SetUp failed. The driver goes first, so that the scene is gone before the
    // settings it was loaded with are cleared.
    void TearDown() override {
        driver.reset();
        game::ControlSettings::Clear();
        scenetest::EndTestMode();
    }
    // The screen box of a hole or tile.
    rt::Rect BoxOf(const rt::SceneObject& o) {
        // Projects two opposite corners of the sprite's world bounds. Corners that land on (100,
        // 200) and (180, 260) give a box at (100, 200), 80 wide and 60 high. The result holds for
        // the camera's present place only: measure again after a step that may move it.
        const rt::Rect w = o.GetComponent<rt::SpriteRenderer>()->WorldBounds();
        const rt::Camera& camera = *rt::Camera::Main();
        const rt::Vec3 a = camera.WorldToScreenPoint({w.x, w.y, 0});
        const rt::Vec3 b = camera.WorldToScreenPoint({w.xMax(), w.yMax(), 0});
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    rt::Rect UiBox(const std::string& name) {
        return PlayInSight::ScreenBoxOf(rt::RectTransform::On(scenetest::FindAnywhere(*driver, name)));
    }
    // Optional because its options come from GetParam() in SetUp, and so that TearDown can end it
    // before the fixture itself is destroyed.
    std::optional<rt::HeadlessDriver> driver;
    rt::Ref<game::PuzzleManager> puzzle;
};

TEST_P(PuzzleLayout, TheLensAndTheTipLeaveTheHolesAndTheTilesStartsInSight) {
    ASSERT_TRUE(scenetest::Visible(*driver, "Magnifier"));
    const rt::Rect lens = UiBox("Magnifier");
    // A HUD part that is not showing covers nothing, so it is left out rather than failed.
    for (const char* hud : {"StatusPanel", "EventDisplay", "SatietyGauge", "PauseButton"})
        if (scenetest::Visible(*driver, hud)) {
            EXPECT_FALSE(PlayInSight::Overlap(lens, UiBox(hud))) << "the lens under the HUD: " << hud;
        }
    // Plain pointers, so that the same loops can go over both kinds. The puzzle owns no less than
    // before: nothing here steps the driver, so the lists stay as they are through the test.
    std::vector<rt::SceneObject*> holes, tiles;
    for (const auto& g : puzzle->GeneratedGaps())
        holes.push_back(g.get());
    for (const auto& b : puzzle->GeneratedBoxes())
        tiles.push_back(b.get());
    for (std::vector<rt::SceneObject*>* list : {&holes, &tiles})
        for (rt::SceneObject* o : *list) {
            ASSERT_TRUE(o);
            // Edges that just touch count as apart: with the lens from 100 to 300, a piece that
            // ends at 100 or starts at 300 passes.
            const rt::Rect box = BoxOf(*o);
            // The camera does not follow up and down: apart in height, they are apart
            // wherever the camera goes along the reef.
            EXPECT_TRUE(box.yMax() <= lens.y || box.y >= lens.yMax())
                << o->name() << " under the lens's height " << box.y << ".." << box.yMax() << " and "
                << lens.y << ".." << lens.yMax();
        }
    // Fatal, since the box of a tip that is not showing would say nothing about what it covers.
    ASSERT_TRUE(scenetest::Visible(*driver, "TutorialPanel")) << "the puzzle's first-time tip";
    const rt::Rect card = UiBox("TutorialPanel");
    EXPECT_FALSE(PlayInSight::Overlap(card, lens)) << "the tip and the lens";
    for (std::vector<rt::SceneObject*>* list : {&holes, &tiles})
        for (rt::SceneObject* o : *list) {
            // Unlike the lens, the tip is compared in both directions, for the camera's present
            // place: it may share a piece's height if it lies beside it.
            const rt::Rect box = BoxOf(*o);
            EXPECT_FALSE(PlayInSight::Overlap(card, box))
                << "the tip over " << o->name() << " " << box.y << ".." << box.yMax() << ", the tip "
                << card.y << ".." << card.yMax();
        }
}

INSTANTIATE_TEST_SUITE_P(Screens, PuzzleLayout,
                         ::testing::Values(Screen{2400, 1080, game::ControlMode::Pointer},
                                           Screen{1920, 1080, game::ControlMode::Pointer},
                                           Screen{1280, 720, game::ControlMode::Pointer},
                                           Screen{800, 600, game::ControlMode::Pointer},
                                           Screen{1080, 2400, game::ControlMode::Pointer},
                                           Screen{720, 1280, game::ControlMode::Joystick},
                                           Screen{480, 854, game::ControlMode::Joystick},
                                           Screen{2400, 1080, game::ControlMode::Pointer, true},
                                           Screen{1280, 720, game::ControlMode::Pointer, true},
                                           Screen{800, 600, game::ControlMode::Pointer, true},
                                           Screen{1080, 2400, game::ControlMode::Pointer, true},
                                           Screen{480, 854, game::ControlMode::Joystick, true}),
                         [](const auto& info) {
                             // Names within a suite must be unique. 1280x720 is listed twice, and
                             // the suffix makes the second "1280x720LargeText".
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h) +
                                    (info.param.largeText ? "LargeText" : "");
                         });

// Where the fish can swim under the tip's place.
using PuzzleTipOverFish = PuzzleLayout;

// Moves the fish to where the tip lies, makes the tip choose again and checks that its new place
// still covers no hole or tile.
TEST_P(PuzzleTipOverFish, TheTipGoesOverTheFishRatherThanOverAHole) {
    auto* slots = driver->scene().FindFirst<game::TipCardSlots>();
    auto* player = driver->scene().FindFirst<game::PlayerController>();
    ASSERT_TRUE(slots && player);
    // With both ways of steering off, neither the pointer nor the joystick draws the fish away
    // from where it is put.
    player->useMouseControl = false;
    player->useJoystickControl = false;
    // The fish under the place the tip took, clear of the puzzle; the tip chooses again.
    const rt::Rect card = UiBox("TutorialPanel");
    // The card's centre is in pixels and the fish lives in the world, so the point goes back
    // through the camera. Only its x and y are used; the fish stays at depth 0.
    const rt::Vec3 under = rt::Camera::Main()->ScreenToWorldPoint({card.Center().x, card.Center().y, 0});
    player->transform().SetPosition({under.x, under.y, 0});
    driver->Step(1);
    // Guards the set-up: if nothing lay under the card, the choice below would not be put to the
    // test. One overlapping box is enough.
    const std::vector<rt::Rect> fish = PlayInSight::ScreenBoxes();
    ASSERT_TRUE(std::any_of(fish.begin(), fish.end(), [&](const rt::Rect& b) {
        return PlayInSight::Overlap(card, b);
    })) << "the fish under the tip";
    // The card measured above is the old place. After the new choice and a frame, the box has to
    // be read afresh.
    slots->Choose();
    driver->Step(1);
    const rt::Rect now = UiBox("TutorialPanel");
    for (const auto* list : {&puzzle->GeneratedGaps(), &puzzle->GeneratedBoxes()})
        for (const rt::Ref<rt::SceneObject>& o : *list)
            if (rt::SceneObject* piece = o.get()) {
                EXPECT_FALSE(PlayInSight::Overlap(now, BoxOf(*piece))) << piece->name();
            }
}

INSTANTIATE_TEST_SUITE_P(Screens, PuzzleTipOverFish,
                         ::testing::Values(Screen{1280, 720, game::ControlMode::Pointer},
                                           Screen{720, 1280, game::ControlMode::Joystick},
                                           Screen{480, 854, game::ControlMode::Joystick}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

using PuzzleMarkers = PuzzleLayout;

// Goes through the markers in four steps: one tile off each side in turn, all tiles off the same
// side, the tile back in view, and a second tile hidden behind one that is partly in view. Later
// steps rely on where the earlier ones left the fish and the tiles.
TEST_P(PuzzleMarkers, ATileOutOfViewGetsAMarkerAtTheEdgePointingToIt) {
    auto* markers = driver->scene().FindFirst<game::PuzzleEdgeMarkers>();
    ASSERT_TRUE(markers);
    rt::SceneObject* tile = puzzle->GeneratedBoxes()[0].get();
    ASSERT_TRUE(tile);
    const rt::Camera& camera = *rt::Camera::Main();
    const float w = static_cast<float>(GetParam().w);
    auto* player = driver->scene().FindFirst<game::PlayerController>();
    ASSERT_TRUE(player);
    player->useMouseControl = false;
    for (float side : {1.0f, -1.0f}) {
        // Adds the side to the failure messages, as both passes run the same checks.
        SCOPED_TRACE(side);
        // The fish at one end of the reef, the tile at the other.
        const rt::Vec3 stand{side > 0 ? player->minX : player->maxX, 0, 0};
        // The fish is put back before each frame so that it cannot drift, while the camera gets
        // 240 frames to come to that end of the reef.
        for (int i = 0; i < 240; ++i) {
            player->transform().SetPosition(stand);
            driver->Step(1);
        }
        // One unit inside the end of the movement area: with an area 40 wide, x is 19 for the
        // right side and -19 for the left.
        const rt::Vec3 far{side * puzzle->boxMovementArea.x / 2 - side, 1, 0};
        tile->transform().SetPosition(far);
        driver->Step(1);
        // Measured from the middle of the screen, so one check serves both sides: on a screen 1280
        // wide, more than 640 away means below 0 or above 1280.
        ASSERT_GT(std::abs(camera.WorldToScreenPoint(tile->transform().position()).x - w / 2), w / 2)
            << "out of view";
        // Looked up by target, as other pieces out of view may have markers in the same list.
        const game::PuzzleEdgeMarkers::Shown* shown = nullptr;
        for (const auto& s : markers->shown())
            if (s.target.get() == tile)
                shown = &s;
        ASSERT_TRUE(shown) << "a marker for the tile";
        rt::SceneObject* marker = shown->marker.get();
        ASSERT_TRUE(marker && marker->activeInHierarchy());
        EXPECT_TRUE(marker->FindChild(marker->name() + "Rim")->activeSelf()) << "a tile's marker has its rim";
        const rt::Rect box = PlayInSight::ScreenBoxOf(rt::RectTransform::On(*marker));
        EXPECT_GE(box.x, 0.0f);
        EXPECT_LE(box.xMax(), w);
        // The marker must lie wholly in the outer quarter: on a screen 1280 wide, it starts past
        // 960 on the right or ends before 320 on the left.
        EXPECT_TRUE(side > 0 ? box.x > 0.75f * w : box.xMax() < 0.25f * w) << "at the tile's side";
        const rt::Rect arrow =
            PlayInSight::ScreenBoxOf(rt::RectTransform::On(*marker->FindChild(marker->name() + "Arrow")));
        EXPECT_TRUE(side > 0 ? arrow.Center().x > box.Center().x : arrow.Center().x < box.Center().x)
            << "its arrow on the tile's side";
        EXPECT_EQ(marker->FindChild(marker->name() + "Arrow")->GetComponent<rt::TextLabel>()->text,
                  side > 0 ? "→" : "←");
        // The arrow may pass the screen's edge by up to one pixel; the marker's own box, checked
        // above, may not.
        EXPECT_LE(arrow.xMax(), w + 1);
        EXPECT_GE(arrow.x, -1.0f);
    }
    // Every tile off at the same side: their markers line up rather than pile up.
    for (const auto& box : puzzle->GeneratedBoxes())
        if (rt::SceneObject* b = box.get())
            b->transform().SetPosition({-puzzle->boxMovementArea.x / 2 + 1, 1, 0});
    driver->Step(1);
    const auto& shown = markers->shown();
    // At least, not exactly: holes out of view may add markers of their own.
    EXPECT_GE(shown.size(), puzzle->GeneratedBoxes().size());
    // Starting j after i compares each pair once and no marker with itself: three markers give
    // 0-1, 0-2 and 1-2.
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(
                PlayInSight::Overlap(PlayInSight::ScreenBoxOf(rt::RectTransform::On(*shown[i].marker)),
                                     PlayInSight::ScreenBoxOf(rt::RectTransform::On(*shown[j].marker))))
                << i << " and " << j;

    // Back in view, wholly or with its centre just past the edge: its marker goes.
    const rt::Vec3 at = camera.transform().position();
    // (The fish stands at the reef's right end: the left edge has reef beyond it.)
    const float edge = camera.ScreenToWorldPoint({0, 0, 0}).x;
    // At the second place a quarter of the tile still shows: one 4 wide has its centre 1 unit left
    // of the edge and its right side 1 unit inside.
    for (float x : {at.x, edge - tile->GetComponent<rt::SpriteRenderer>()->WorldBounds().width / 4}) {
        tile->transform().SetPosition({x, 1, 0});
        driver->Step(2);
        for (const auto& s : markers->shown())
            EXPECT_NE(s.target.get(), tile) << "at " << x;
    }
    // Another tile far beyond it, at its height: that one's marker keeps off it.
    rt::SceneObject* other = puzzle->GeneratedBoxes()[1].get();
    ASSERT_TRUE(other);
    // The first tile is still half hidden at the left edge, at height 1. This one lies further
    // left at the same height, so a marker placed simply level with it would cover the first.
    other->transform().SetPosition({-puzzle->boxMovementArea.x / 2 + 1, 1, 0});
    driver->Step(2);
    const rt::Rect half = BoxOf(*tile);
    for (const auto& s : markers->shown()) {
        if (s.target.get() != other)
            continue;
        rt::SceneObject* marker = s.marker.get();
        // The arrow is measured apart from the marker, since its box may reach beyond the
        // marker's.
        for (rt::SceneObject* part : {marker, marker->FindChild(marker->name() + "Arrow")})
            EXPECT_FALSE(PlayInSight::Overlap(PlayInSight::ScreenBoxOf(rt::RectTransform::On(*part)), half))
                << part->name() << " over the tile in sight";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PuzzleMarkers,
                         ::testing::Values(Screen{1280, 720, game::ControlMode::Pointer},
                                           Screen{480, 854, game::ControlMode::Joystick}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

} // namespace
