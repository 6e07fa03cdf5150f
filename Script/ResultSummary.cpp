/*
 * Fills whichever labels are assigned with a round's figures, in one of two ways chosen by
 * runLevels. Above 0, it adds up stored figures for the run and its records; otherwise it reads
 * the live score, clock and player. Nothing updates by itself afterwards: the text stays as
 * written until the next Refresh.
 */
#include "Script/ResultSummary.h"

#include "Runtime/Core/Scene.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/Event/UIManager.h"
#include "Script/LevelControl/ClockText.h"
#include "Script/LevelControl/LevelRecords.h"
#include "Script/LevelControl/RecordCard.h"
#include "Script/LevelControl/RunTally.h"
#include "Script/Player/PlayerController.h"
#include "Script/ScoreManager.h"

#include <string>

namespace game {

void ResultSummary::Refresh() {
    if (runLevels > 0) {
        // This level's figures go into the store first: the panel shows as it completes.
        if (auto* tally = rt::FindFirst<RunTally>())
            tally->RecordIfCompleted();
        const RunFigures total = RunTally::Total(runLevels);
        if (auto* label = scoreText.get())
            label->text = std::to_string(total.score);
        if (auto* label = timeText.get())
            label->text = ClockText::Of(total.seconds);
        if (auto* label = fishText.get())
            label->text = std::to_string(total.fish);
        if (auto* label = livesText.get())
            label->text = std::to_string(total.livesLost);
        // A level with no record yet (completed before records were kept) leaves no sum.
        const LevelRecord best = LevelRecords::Sum(runLevels);
        // One completed flag governs all three record labels, so they show figures together or
        // kNone together.
        const auto show = [&](const rt::Ref<rt::TextLabel>& ref, const std::string& value) {
            if (auto* label = ref.get())
                label->text = best.completed ? value : RecordCard::kNone;
        };
        show(recordScoreText, std::to_string(best.bestScore));
        show(recordTimeText, ClockText::Of(best.bestSeconds));
        show(recordLivesText, std::to_string(best.fewestLivesLost));
        // Falling through would overwrite the run's totals with the current figures, since the
        // code below writes to the same three labels.
        return;
    }
    // When the object a figure comes from is absent, its label keeps the text it had.
    if (auto* label = scoreText.get())
        if (ScoreManager* score = ScoreManager::Instance())
            label->text = std::to_string(score->currentScore);
    if (auto* label = timeText.get())
        if (UIManager* ui = UIManager::Instance())
            label->text = ClockText::Of(ui->gameClock());
    if (auto* label = fishText.get())
        if (auto* player = rt::FindFirst<PlayerController>())
            label->text = std::to_string(player->fishEatenCount);
}

} // namespace game
