#include "Script/ResultSummary.h"

#include "Runtime/Core/Format.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/Event/UIManager.h"
#include "Script/Player/PlayerController.h"
#include "Script/ScoreManager.h"

#include <cmath>

namespace game {

void ResultSummary::Refresh() {
    if (auto* label = scoreText.get())
        if (ScoreManager* score = ScoreManager::Instance())
            label->text = std::to_string(score->currentScore);
    if (auto* label = timeText.get())
        if (UIManager* ui = UIManager::Instance()) {
            const int seconds = static_cast<int>(std::floor(std::max(ui->gameClock(), 0.0f)));
            label->text = rt::Format("{0:00}:{1:00}", seconds / 60, seconds % 60);
        }
    if (auto* label = fishText.get())
        if (auto* player = rt::FindFirst<PlayerController>())
            label->text = std::to_string(player->fishEatenCount);
}

} // namespace game
