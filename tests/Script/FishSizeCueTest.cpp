// The size cue reads the referee's live rule: red on what would cost a life, green
// on what would be eaten, nothing on an eat the puzzle refuses, and nothing at all
// while the blind box runs or the option is off.
#include "PlayField.h"

#include "Script/Event/EventManager.h"
#include "Script/FishSizeCue.h"
#include "Script/Puzzle/PuzzleManager.h"

#include <string>

namespace {

using Cue = game::FishSizeCue::Cue;
using game::GameEventType;

struct CueCase {
    const char* name;
    GameEventType event;
    bool puzzle;
    bool option;
    Cue smaller, equal, bigger; // fish of level 1, 2 and 3 against a player of level 2
};

void PrintTo(const CueCase& c, std::ostream* os) { *os << c.name; }

class FishSizeCueTest : public gametest::PlayField, public ::testing::WithParamInterface<CueCase> {};

TEST_P(FishSizeCueTest, ColoursFollowTheLiveRule) {
    const CueCase& c = GetParam();
    auto& player = MakePlayer();
    player.level = 2;
    auto& gm = MakeReferee();
    auto& events = gm.object().AddComponent<game::EventManager>();
    auto& puzzle = gm.object().AddComponent<game::PuzzleManager>();
    auto& cue = gm.object().AddComponent<game::FishSizeCue>();
    cue.showCue = c.option;
    game::Fish* fish[] = {&MakeFish(1, {-3, 0}), &MakeFish(2, {0, 3}), &MakeFish(3, {3, 0})};
    Frames(1);
    events.activeType = c.event;
    puzzle.isPuzzleEventActive = c.puzzle;
    Frames(1);

    const Cue expected[] = {c.smaller, c.equal, c.bigger};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("fish level " + std::to_string(i + 1));
        EXPECT_EQ(cue.CueFor(*fish[i]), expected[i]);
        rt::SpriteRenderer* ring = game::FishSizeCue::OutlineOf(*fish[i]);
        if (expected[i] == Cue::None) {
            EXPECT_TRUE(!ring || !ring->enabled());
            continue;
        }
        ASSERT_TRUE(ring);
        EXPECT_TRUE(ring->enabled());
        EXPECT_EQ(ring->color, expected[i] == Cue::Danger ? cue.dangerColor : cue.edibleColor);
        ASSERT_TRUE(ring->sprite);
        // The ring is the picture grown by the same width on each side.
        EXPECT_GT(ring->sprite->rect().width, 8);
        EXPECT_EQ(ring->sprite->rect().width, ring->sprite->rect().height);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FishSizeCueTest,
                         ::testing::Values(CueCase{"Normal", GameEventType::None, false, true, Cue::Edible,
                                                   Cue::Edible, Cue::Danger},
                                           CueCase{"SmallEatsBig", GameEventType::EatMechanicInverted, false,
                                                   true, Cue::Danger, Cue::Danger, Cue::Edible},
                                           CueCase{"PuzzleRefusesEveryEat", GameEventType::Puzzle, true, true,
                                                   Cue::None, Cue::None, Cue::Danger},
                                           CueCase{"BlindBoxKeepsItsTrick", GameEventType::FishBlindBox,
                                                   false, true, Cue::None, Cue::None, Cue::None},
                                           CueCase{"OffByDefault", GameEventType::None, false, false,
                                                   Cue::None, Cue::None, Cue::None}),
                         [](const ::testing::TestParamInfo<CueCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
