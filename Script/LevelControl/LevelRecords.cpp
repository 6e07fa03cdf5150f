/*
 * Keeps each level's best figures in the settings store and tells a finished run which of them it
 * beat. Submit compares against what Read returns, writes only the improved keys and saves; Sum
 * adds up the same reads.
 */
#include "Script/LevelControl/LevelRecords.h"

#include "Runtime/Core/SettingsStore.h"

#include <cmath>
#include <string>

namespace game {

namespace {

// The prefix for best scores and level 3 give "Record_BestScore_3".
std::string Key(const char* prefix, int level) { return prefix + std::to_string(level); }

} // namespace

LevelRecord LevelRecords::Read(int level) {
    const auto& store = rt::SettingsStore::Instance();
    const std::string score = Key(kBestScorePrefix, level), time = Key(kBestTimePrefix, level),
                      lives = Key(kFewestLivesLostPrefix, level);
    // A record is whole or not there: a key missing or unreadable (a time that is no
    // number of seconds) leaves the level without one, and the next completion sets it.
    const float seconds = store.GetFloat(time, -1);
    // The default of -1 makes a missing time fail the test for negative seconds, so it needs no
    // HasKey of its own.
    if (!store.HasKey(score) || !store.HasKey(lives) || !std::isfinite(seconds) || seconds < 0)
        return {};
    return {.completed = true,
            .bestScore = store.GetInt(score, 0),
            .bestSeconds = seconds,
            .fewestLivesLost = store.GetInt(lives, 0)};
}

RecordNews LevelRecords::Submit(int level, const RunFigures& completion) {
    const LevelRecord old = Read(level);
    RecordNews news;
    news.first = !old.completed;
    if (old.completed) {
        // A tie is no news. Against 500 points, 60 s and 1 life lost, a run of 600, 70 s and 1
        // beats the score alone, and only that key is rewritten.
        news.score = completion.score > old.bestScore;
        news.time = completion.seconds < old.bestSeconds;
        news.livesLost = completion.livesLost < old.fewestLivesLost;
    }
    auto& store = rt::SettingsStore::Instance();
    if (news.first || news.score)
        store.SetInt(Key(kBestScorePrefix, level), completion.score);
    if (news.first || news.time)
        store.SetFloat(Key(kBestTimePrefix, level), completion.seconds);
    if (news.first || news.livesLost)
        store.SetInt(Key(kFewestLivesLostPrefix, level), completion.livesLost);
    store.Save();
    return news;
}

LevelRecord LevelRecords::Sum(int levels) {
    // No levels at all count as not completed. A level without a record adds zeros, so the totals
    // may cover only part of the levels while completed is false.
    LevelRecord sum{.completed = levels > 0};
    for (int level = 1; level <= levels; ++level) {
        const LevelRecord r = Read(level);
        sum.completed = sum.completed && r.completed;
        sum.bestScore += r.bestScore;
        sum.bestSeconds += r.bestSeconds;
        sum.fewestLivesLost += r.fewestLivesLost;
    }
    return sum;
}

} // namespace game
