/*
 * Declares the score component that other code reaches through the Scoreboard interface or, for
 * the floating-text and reset calls, through its own Instance.
 */
#pragma once
// The one keeper of the player's score; it survives scene loads.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Math.h"
#include "Script/Shared/Scoreboard.h"

#include <tuple>

namespace rt {
class TextLabel;
}

namespace game {

class ScoreManager final : public Scoreboard {
public:
    using IndexedBases = std::tuple<Scoreboard>;
    int scorePerFish = 5;
    rt::Ref<rt::TextLabel> scoreText;

    // The cast is unchecked and relies on the registered Scoreboard being a ScoreManager; null
    // stays null, so callers test the result.
    static ScoreManager* Instance() { return static_cast<ScoreManager*>(Scoreboard::Instance()); }

    void AddScore(int points) override;
    void AddScoreWithFloatingText(int points, rt::Vec3 worldPosition);
    void ResetScore();
    void SetScoreText(rt::TextLabel* label) override;

protected:
    void WhenCreated() override;
    void OnStart() override { RefreshLabel(); }

private:
    int Add(int points);
    void RefreshLabel();
};

} // namespace game
