// The size cue reads the referee's live rule: red spikes on what would cost a life,
// a soft green glow on what would be eaten, nothing on an eat the puzzle refuses,
// nothing at all while the blind box runs or the option is off, and nothing on a
// fish still in disguise once it has ended. The shapes tell the two apart without
// their colours: spikes reach out and in round the fish, the glow keeps one reach.
#include "PlayField.h"

#include "Script/Event/EventManager.h"
#include "Script/Event/FishDisguiseManager.h"
#include "Script/FishSizeCue.h"
#include "Script/Puzzle/PuzzleManager.h"
#include "Script/SizeCueOutline.h"

#include <cmath>
#include <numbers>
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
    int disguised = -1;         // the fish (0-2) left in disguise by a blind box
};

void PrintTo(const CueCase& c, std::ostream* os) { *os << c.name; }

class FishSizeCueTest : public gametest::PlayField, public ::testing::WithParamInterface<CueCase> {};

TEST_P(FishSizeCueTest, ColoursAndShapesFollowTheLiveRule) {
    const CueCase& c = GetParam();
    auto& player = MakePlayer();
    player.level = 2;
    auto& gm = MakeReferee();
    auto& events = gm.object().AddComponent<game::EventManager>();
    auto& puzzle = gm.object().AddComponent<game::PuzzleManager>();
    auto& cue = gm.object().AddComponent<game::FishSizeCue>();
    auto& disguise = gm.object().AddComponent<game::FishDisguiseManager>();
    cue.showCue = c.option;
    game::Fish* fish[] = {&MakeFish(1, {-3, 0}), &MakeFish(2, {0, 3}), &MakeFish(3, {3, 0})};
    Frames(1);
    events.activeType = c.event;
    puzzle.isPuzzleEventActive = c.puzzle;
    if (c.disguised >= 0)
        disguise.ApplyDisguiseToFish(*fish[c.disguised]);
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
        const auto* body = fish[i]->GetComponent<rt::SpriteRenderer>();
        EXPECT_EQ(ring->sprite->name(),
                  game::SizeCueOutline::NameFor(
                      body->sprite->name(), expected[i] == Cue::Danger ? game::SizeCueOutline::Shape::Spiked
                                                                       : game::SizeCueOutline::Shape::Soft));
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
                                           CueCase{"DisguisedAfterTheBlindBox", GameEventType::None, false,
                                                   true, Cue::Edible, Cue::None, Cue::Danger, 1},
                                           CueCase{"OffByDefault", GameEventType::None, false, false,
                                                   Cue::None, Cue::None, Cue::None}),
                         [](const ::testing::TestParamInfo<CueCase>& info) {
                             return std::string(info.param.name);
                         });

// A round picture's two rings: the spikes' reach round it swings between the base
// width and the tips, the glow's stays one; both leave the picture itself clear.
TEST(SizeCueOutlineTest, SpikesSwingRoundTheFishAndTheGlowKeepsOneReach) {
    constexpr int kSide = 64, kThickness = 3;
    auto disc = rt::Texture::Create(kSide, kSide, rt::Color::Clear());
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (std::hypot(x + 0.5f - kSide / 2.0f, y + 0.5f - kSide / 2.0f) <= kSide / 2.0f - 1)
                disc->SetPixel(x, y, rt::Color::White());
    auto picture = rt::Sprite::Whole(disc, 100, "disc");
    using Shape = game::SizeCueOutline::Shape;
    const struct {
        Shape shape;
        float reach; // in thicknesses
        bool swings;
    } cases[] = {{Shape::Spiked, game::SizeCueOutline::kSpikeReach, true},
                 {Shape::Soft, game::SizeCueOutline::kSoftReach, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.shape == Shape::Spiked ? "spiked" : "soft");
        auto ring = game::SizeCueOutline::Make(*picture, kThickness, k.shape);
        ASSERT_TRUE(ring);
        EXPECT_EQ(ring->name(), game::SizeCueOutline::NameFor("disc", k.shape));
        const auto& texture = *ring->texture();
        const float cx = texture.width() / 2.0f, cy = texture.height() / 2.0f;
        EXPECT_EQ(texture.GetPixel32(static_cast<int>(cx), static_cast<int>(cy)).a, 0)
            << "the fish shows through";
        // How far out the ring reaches along each of 180 directions.
        float nearest = 1e9f, farthest = 0;
        for (int step = 0; step < 180; ++step) {
            const float angle = step * 2 * std::numbers::pi_v<float> / 180;
            float reach = 0;
            for (float r = kSide / 2.0f; r < cx; r += 0.25f) {
                const int x = static_cast<int>(cx + r * std::cos(angle)),
                          y = static_cast<int>(cy + r * std::sin(angle));
                if (texture.GetPixel32(x, y).a >= 16) // the glow fades out to its reach
                    reach = r - (kSide / 2.0f - 1);
            }
            nearest = std::min(nearest, reach), farthest = std::max(farthest, reach);
        }
        EXPECT_NEAR(farthest, k.reach * kThickness, kThickness * 0.6f);
        if (k.swings) {
            EXPECT_LT(nearest, 1.6f * kThickness) << "between the teeth";
        } else {
            EXPECT_GT(nearest, farthest - 1.5f) << "one reach all round";
        }
    }
}

} // namespace
