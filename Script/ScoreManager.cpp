/*
 * Keeps a running total and mirrors it to an optional label. Add and ResetScore change the total
 * first, then rewrite the label.
 */
#include "Script/ScoreManager.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/FloatingText/FloatingTextManager.h"

#include <string>

namespace game {

void ScoreManager::WhenCreated() {
    if (!kept_.Claim(*this))
        return;
}

int ScoreManager::Add(int points) {
    // Zero asks for the default award: with scorePerFish at 5, a total of 20 becomes 25 and 5 is
    // returned.
    if (points == 0)
        points = scorePerFish;
    currentScore += points;
    RefreshLabel();
    rt::Log::Info("Score added: +{0}, Total: {1}", points, currentScore);
    return points;
}

void ScoreManager::AddScore(int points) { Add(points); }

void ScoreManager::AddScoreWithFloatingText(int points, rt::Vec3 worldPosition) {
    // The floating text takes the returned amount, so a call with 0 shows the points really added.
    int added = Add(points);
    if (auto* ft = rt::FindFirst<FloatingTextManager>())
        ft->ShowScoreText(added, worldPosition);
}

void ScoreManager::ResetScore() {
    currentScore = 0;
    RefreshLabel();
    rt::Log::Info("Score reset to 0");
}

void ScoreManager::SetScoreText(rt::TextLabel* label) {
    scoreText = label;
    RefreshLabel();
}

void ScoreManager::RefreshLabel() {
    if (auto* label = scoreText.get())
        label->SetText(std::to_string(currentScore));
}

} // namespace game
