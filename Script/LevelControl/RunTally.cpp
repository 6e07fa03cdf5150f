/*
 * Gathers a level's score, clock, fish and lives lost and stores them when the level is completed.
 * LateFrame looks for the completion, RecordNotice may ask sooner, and the recorded flag lets only
 * the first of them write. In a level of two scenes, the first stores its part as it unloads
 * towards handsOverTo, and the second, whose handsOverTo is empty, adds that part in Now. Both
 * scenes must therefore have the same levelNumber, which is in the keys.
 */
#include "Script/LevelControl/RunTally.h"

#include "Runtime/Core/Scene.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Core/SettingsStore.h"
#include "Script/LevelControl/LevelCompletionManager.h"
#include "Script/LevelControl/LevelRecords.h"
#include "Script/Player/PlayerController.h"
#include "Script/Shared/Hud.h"
#include "Script/Shared/Scoreboard.h"

#include <algorithm>

namespace game {

namespace {

std::string Key(const char* what, int level) { return std::string(what) + std::to_string(level); }

} // namespace

void RunTally::OnStart() {
    // A level that goes on in another scene starts its carried part afresh.
    if (handsOverTo.empty())
        return;
    auto& store = rt::SettingsStore::Instance();
    store.DeleteKey(Key("RunPartTime_", levelNumber));
    store.DeleteKey(Key("RunPartFish_", levelNumber));
    store.DeleteKey(Key("RunPartLives_", levelNumber));
    // Connected only where handsOverTo is set. The second scene has returned above, so it neither
    // deletes the carried part nor overwrites it.
    rt::SceneManager::Instance().sceneUnloading().Connect(*this, [this](const std::string&) { HandOver(); });
}

// Stores the part only on the way to handsOverTo. Leaving for another scene, or restarting this
// one, stores nothing, so an abandoned attempt is not carried on.
void RunTally::HandOver() {
    // Still whole: the scene's objects go only after this notice.
    if (rt::SceneManager::Instance().loadingScene() != handsOverTo)
        return;
    const RunFigures f = Now();
    auto& store = rt::SettingsStore::Instance();
    store.SetFloat(Key("RunPartTime_", levelNumber), f.seconds);
    store.SetInt(Key("RunPartFish_", levelNumber), f.fish);
    store.SetInt(Key("RunPartLives_", levelNumber), f.livesLost);
    store.Save();
}

RunFigures RunTally::Now() const {
    const auto& store = rt::SettingsStore::Instance();
    RunFigures f;
    if (Scoreboard* score = Scoreboard::Instance())
        f.score = score->currentScore;
    if (Hud* ui = Hud::Instance())
        f.seconds = std::max(ui->gameClock(), 0.0f);
    if (auto* player = rt::FindFirst<PlayerController>()) {
        f.fish = player->fishEatenCount;
        f.livesLost = player->livesLostCount;
    }
    // With 40 s and 3 fish carried, 25 s and 2 fish here become 65 s and 5 fish. Missing keys add
    // 0, so a level of one scene keeps its own figures. The score has no carried part.
    if (handsOverTo.empty()) { // the second scene of a level adds the first's part
        f.seconds += store.GetFloat(Key("RunPartTime_", levelNumber), 0);
        f.fish += store.GetInt(Key("RunPartFish_", levelNumber), 0);
        f.livesLost += store.GetInt(Key("RunPartLives_", levelNumber), 0);
    }
    return f;
}

// Safe to call repeatedly: while the level is not completed it clears the flag and the news, and
// after that only the first call writes.
void RunTally::RecordIfCompleted() {
    auto* completion = rt::FindFirst<LevelCompletionManager>();
    if (!completion || !completion->levelCompleted) {
        recorded = false; // a restart may complete it again
        lastNews = {};
        return;
    }
    if (recorded || levelNumber < 1)
        return;
    recorded = true;
    const RunFigures f = Now();
    auto& store = rt::SettingsStore::Instance();
    // These keys hold the latest completion, even when it is worse than an earlier one; comparing
    // with the best is left to LevelRecords.
    store.SetInt(Key("RunScore_", levelNumber), f.score);
    store.SetFloat(Key("RunTime_", levelNumber), f.seconds);
    store.SetInt(Key("RunFish_", levelNumber), f.fish);
    store.SetInt(Key("RunLives_", levelNumber), f.livesLost);
    lastNews = LevelRecords::Submit(levelNumber, f); // saves
}

void RunTally::LateFrame() { RecordIfCompleted(); }

// A level with nothing stored reads as zeros, so Total can sum over it without a check.
RunFigures RunTally::Recorded(int level) {
    const auto& store = rt::SettingsStore::Instance();
    return {store.GetInt(Key("RunScore_", level), 0), store.GetFloat(Key("RunTime_", level), 0),
            store.GetInt(Key("RunFish_", level), 0), store.GetInt(Key("RunLives_", level), 0)};
}

RunFigures RunTally::Total(int levels) {
    RunFigures sum;
    for (int level = 1; level <= levels; ++level) {
        const RunFigures f = Recorded(level);
        sum.score += f.score;
        sum.seconds += f.seconds;
        sum.fish += f.fish;
        sum.livesLost += f.livesLost;
    }
    return sum;
}

} // namespace game
