#include "Script/ResultSummary.h"

#include "Runtime/Core/Format.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/Event/UIManager.h"
#include "Script/LevelControl/RunTally.h"
#include "Script/Player/PlayerController.h"
#include "Script/ScoreManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

namespace {

std::string Clock(float seconds) {
    const int s = static_cast<int>(std::floor(std::max(seconds, 0.0f)));
    return rt::Format("{0:00}:{1:00}", s / 60, s % 60);
}

} // namespace

void ResultSummary::Refresh() {
    if (runLevels > 0) {
        // This level's figures go into the store first: the panel shows as it completes.
        if (auto* tally = rt::FindFirst<RunTally>())
            tally->RecordIfCompleted();
        const RunFigures total = RunTally::Total(runLevels);
        if (auto* label = scoreText.get())
            label->text = std::to_string(total.score);
        if (auto* label = timeText.get())
            label->text = Clock(total.seconds);
        if (auto* label = fishText.get())
            label->text = std::to_string(total.fish);
        return;
    }
    if (auto* label = scoreText.get())
        if (ScoreManager* score = ScoreManager::Instance())
            label->text = std::to_string(score->currentScore);
    if (auto* label = timeText.get())
        if (UIManager* ui = UIManager::Instance())
            label->text = Clock(ui->gameClock());
    if (auto* label = fishText.get())
        if (auto* player = rt::FindFirst<PlayerController>())
            label->text = std::to_string(player->fishEatenCount);
}

} // namespace game
