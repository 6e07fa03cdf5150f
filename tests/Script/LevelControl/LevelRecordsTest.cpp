// A level's records set against completion after completion, the stars they earn
// under a plan's thresholds, and the completion panel's words for what was beaten.
#include "Script/LevelControl/LevelRecords.h"
#include "Runtime/Core/SettingsStore.h"
#include "Script/LevelControl/RecordNotice.h"
#include "Script/LevelControl/StarThresholds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using game::LevelRecord;
using game::LevelRecords;
using game::RecordNews;
using game::RunFigures;

// Exercises three pieces that follow a completed level: the records kept in the settings store,
// the stars a plan grants for a record, and the line of text that announces the news. The fixture
// cases drive the store through Submit, Read and Sum, while the star and notice cases are plain
// tables that need no store. That store is one instance shared by the whole process, so the
// fixture closes it in memory before and after each case to keep one case's records away from the
// next.
class LevelRecordsTest : public ::testing::Test {
protected:
    void SetUp() override { rt::SettingsStore::Instance().CloseInMemory(); }
    void TearDown() override { rt::SettingsStore::Instance().CloseInMemory(); }
};

// One level completed again and again, in this order: each completion's news and the
// records it leaves.
TEST_F(LevelRecordsTest, EachCompletionKeepsTheBestOfEveryFigure) {
    // The rows build on each other: each expected record holds only after the rows above it have
    // been submitted, so moving or dropping one changes what the later rows must expect.
    const struct {
        const char* what;
        RunFigures run;
        RecordNews news;
        LevelRecord after; // completed, best score, best seconds, fewest lives lost
    } steps[] = {
        {"first completion",
         {.score = 2600, .seconds = 200, .fish = 90, .livesLost = 2},
         {.first = true},
         {true, 2600, 200, 2}},
        {"better score",
         {.score = 2700, .seconds = 230, .fish = 95, .livesLost = 2},
         {.score = true},
         {true, 2700, 200, 2}},
        {"worse score, slower, more lives lost",
         {.score = 2550, .seconds = 260, .fish = 80, .livesLost = 3},
         {},
         {true, 2700, 200, 2}},
        {"faster time",
         {.score = 2500, .seconds = 180.5f, .fish = 70, .livesLost = 2},
         {.time = true},
         {true, 2700, 180.5f, 2}},
        {"fewer lives lost",
         {.score = 2500, .seconds = 300, .fish = 99, .livesLost = 0},
         {.livesLost = true},
         {true, 2700, 180.5f, 0}},
        {"equal figures beat nothing",
         {.score = 2700, .seconds = 180.5f, .fish = 1, .livesLost = 0},
         {},
         {true, 2700, 180.5f, 0}},
        {"all at once",
         {.score = 2900, .seconds = 150, .fish = 1, .livesLost = 0},
         {.score = true, .time = true},
         {true, 2900, 150, 0}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        // Each figure is judged on its own, not the run as a whole. The fourth step scores 2500
        // against a best of 2700 but takes 180.5 seconds against 200, so only the time is news and
        // the score stays. The fish count never makes news: 99 in the fifth step is the highest so
        // far.
        EXPECT_EQ(LevelRecords::Submit(1, s.run), s.news);
        const LevelRecord r = LevelRecords::Read(1);
        EXPECT_TRUE(r.completed);
        EXPECT_EQ(r.bestScore, s.after.bestScore);
        EXPECT_FLOAT_EQ(r.bestSeconds, s.after.bestSeconds);
        EXPECT_EQ(r.fewestLivesLost, s.after.fewestLivesLost);
    }
    EXPECT_FALSE(LevelRecords::Read(2).completed) << "other levels keep their own";
    EXPECT_EQ(rt::SettingsStore::Instance().GetInt("Record_BestScore_1"), 2900);
    EXPECT_EQ(rt::SettingsStore::Instance().GetInt("Record_FewestLivesLost_1"), 0);
}

// A record missing a part, or holding a time that is no number of seconds, is no
// record: the next completion sets all of it afresh.
TEST_F(LevelRecordsTest, AnIncompleteOrDamagedRecordIsSetAfresh) {
    auto& store = rt::SettingsStore::Instance();
    // NaN serves as the marker for a missing key because the bad times under test include a
    // negative and an infinite one. It equals nothing, itself included, so it has to be found with
    // isnan.
    const struct {
        const char* what;
        float storedTime; // NaN: the key left out
    } cases[] = {{"no time", std::nanf("")}, {"a negative time", -5}, {"an endless time", INFINITY}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The Submit of the previous pass left a complete record for level 2, whose time would
        // otherwise fill the gap being tested.
        store.DeleteAll();
        // The planted 9000 points and 0 lives lost both beat the run submitted below, so 100 and 4
        // can only come out if the damaged record is discarded whole.
        store.SetInt("Record_BestScore_2", 9000);
        store.SetInt("Record_FewestLivesLost_2", 0);
        if (!std::isnan(c.storedTime))
            store.SetFloat("Record_BestTime_2", c.storedTime);
        EXPECT_FALSE(LevelRecords::Read(2).completed);
        EXPECT_EQ(LevelRecords::Submit(2, {.score = 100, .seconds = 99, .fish = 0, .livesLost = 4}),
                  RecordNews{.first = true});
        EXPECT_EQ(LevelRecords::Read(2).bestScore, 100);
        EXPECT_EQ(LevelRecords::Read(2).fewestLivesLost, 4);
    }
}

TEST_F(LevelRecordsTest, TheSumOfLevelsNeedsEveryLevelsRecord) {
    LevelRecords::Submit(1, {.score = 2500, .seconds = 200, .fish = 0, .livesLost = 1});
    // Level 3 goes in before level 2 so that the gap lies inside the range, not at its end.
    LevelRecords::Submit(3, {.score = 6000, .seconds = 300, .fish = 0, .livesLost = 0});
    EXPECT_FALSE(LevelRecords::Sum(3).completed) << "level 2 has none";
    LevelRecords::Submit(2, {.score = 3500, .seconds = 150, .fish = 0, .livesLost = 2});
    // Every figure is added over levels 1 to 3: 2500 + 3500 + 6000 points, 200 + 150 + 300
    // seconds, 1 + 2 + 0 lives.
    const LevelRecord sum = LevelRecords::Sum(3);
    EXPECT_TRUE(sum.completed);
    EXPECT_EQ(sum.bestScore, 12000);
    EXPECT_FLOAT_EQ(sum.bestSeconds, 650);
    EXPECT_EQ(sum.fewestLivesLost, 3);
}

TEST(StarThresholdsTest, StarsFollowThePlansThresholds) {
    const struct {
        const char* what;
        LevelRecord record; // completed, best score, best seconds, fewest lives lost
        game::StarThresholds plan;
        int stars;
    } cases[] = {
        {"not completed", {false, 9999, 1, 0}, {.livesLostAtMost = 0, .parSeconds = 210}, 0},
        {"completed, lives lost, slow", {true, 2500, 300, 2}, {.livesLostAtMost = 0, .parSeconds = 210}, 1},
        {"no life lost, slow", {true, 2500, 300, 0}, {.livesLostAtMost = 0, .parSeconds = 210}, 2},
        {"under par with a life lost", {true, 2500, 200, 1}, {.livesLostAtMost = 0, .parSeconds = 210}, 2},
        {"no life lost, under par", {true, 2500, 200, 0}, {.livesLostAtMost = 0, .parSeconds = 210}, 3},
        {"shown as the par (03:30.9)", {true, 2500, 210.9f, 0}, {.livesLostAtMost = 0, .parSeconds = 210}, 3},
        {"a second over", {true, 2500, 211, 0}, {.livesLostAtMost = 0, .parSeconds = 210}, 2},
        {"no par set", {true, 2500, 1, 0}, {.livesLostAtMost = 0, .parSeconds = 0}, 2},
        {"a plan allowing a life", {true, 2500, 300, 1}, {.livesLostAtMost = 1, .parSeconds = 210}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.plan.Count(c.record), c.stars);
    }
}

// A first completion has its own wording; otherwise the beaten figures are listed as score, time,
// lives. A level name goes in front, but with no news the line stays empty even when a name is
// given.
TEST(RecordNoticeTest, TheLineNamesWhatWasBeaten) {
    const struct {
        RecordNews news;
        const char* level;
        const char* text;
    } cases[] = {
        {{.first = true}, "", "首次完成！纪录已记下"},
        {{.first = true}, "第三关", "第三关首次完成！纪录已记下"},
        {{.score = true}, "", "新纪录！最高分"},
        {{.score = true, .time = true, .livesLost = true}, "", "新纪录！最高分、最快用时、最少失命"},
        {{.time = true, .livesLost = true}, "第三关", "第三关新纪录！最快用时、最少失命"},
        {{}, "第三关", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(game::RecordNotice::Text(c.news, c.level), c.text);
}

} // namespace
