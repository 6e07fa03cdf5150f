// Which completed runs replace the kept replay of a level.
#include "Content/Replay/ReplaySession.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(ReplayKeepingTest, ANewBestOrAnyRunWhileNothingPlayableIsKept) {
    struct Case {
        const char* what;
        bool playableKept;
        std::optional<int> bestAtStart;
        int score;
        bool keeps;
    };
    // A score must be strictly higher to replace a playable replay: against 2600, 2700 is kept and
    // 2600 is not. Without a playable replay the record is ignored, so 2600 is kept even against
    // 3000. Without a record, even 100 is kept.
    const Case cases[] = {
        {"first completion", false, std::nullopt, 2500, true},
        {"records kept before the option, no replay yet", false, 3000, 2600, true},
        {"a better score", true, 2600, 2700, true},
        {"the same score", true, 2600, 2600, false},
        {"a worse score", true, 2600, 2550, false},
        {"a replay kept but no record (cleared)", true, std::nullopt, 100, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::ReplaySession::KeepsRun(c.playableKept, c.bestAtStart, c.score), c.keeps) << c.what;
}

} // namespace
