#pragma once
// The demo autopilot: plays a level through the same input a player gives. It
// steers the pointer toward the nearest fish it may eat and away from bigger
// ones, keeps clear of torpedoes, launchers about to fire, the bully fish and
// portals that lead into danger, presses on-screen buttons where they are drawn,
// shoots when it can, and pushes the puzzle's boxes into their gaps.
#include "Runtime/Core/Math.h"

#include <string>

namespace rt {
class Camera;
}
namespace game {
class PlayerController;
}

namespace app {

struct AutopilotSummary {
    int score = 0;
    int level = 1;
    int fishEaten = 0;
    int lives = 0;
    int events = 0;
    float gameSeconds = 0;
    std::string outcome = "playing";
};

class Autopilot final {
public:
    explicit Autopilot(float gameSeconds) : seconds_(gameSeconds) {}

    // Feeds this frame's input; false once the run is over.
    bool BeforeFrame(long frame);
    AutopilotSummary Summary() const;
    std::string SummaryText() const;

private:
    bool PressButton(const std::string& name, long frame);
    void Steer(long frame);
    // During the puzzle: go round a box to its far side and push it home.
    bool SteerPuzzle(const game::PlayerController& player, rt::Camera& camera);

    float seconds_;
    long releaseAt_ = -1;
    std::string outcome_ = "playing";
    rt::Vec2 wander_{0, 0};
    long wanderUntil_ = 0;
};

} // namespace app
