#pragma once
// The one keeper of the player's score; it survives scene loads.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Math.h"
#include "Script/Shared/KeptInstance.h"

namespace rt {
class TextLabel;
}

namespace game {

class ScoreManager final : public rt::Component {
public:
    int scorePerFish = 5;
    int currentScore = 0;
    rt::Ref<rt::TextLabel> scoreText;

    static ScoreManager* Instance() { return instance_.Existing(); }

    void AddScore(int points);
    void AddScoreWithFloatingText(int points, rt::Vec3 worldPosition);
    void ResetScore();
    int GetScore() const { return currentScore; }
    void SetScoreText(rt::TextLabel* label);

protected:
    void WhenCreated() override;
    void OnStart() override { RefreshLabel(); }

private:
    int Add(int points);
    void RefreshLabel();
    static inline KeptInstance<ScoreManager> instance_;
};

} // namespace game
