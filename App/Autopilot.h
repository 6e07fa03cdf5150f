#pragma once
// The demo autopilot: plays a level through the same input a player gives. It
// steers the pointer toward the nearest fish it may eat and away from bigger
// ones, keeps clear of torpedoes, launchers about to fire, the bully fish and
// portals that lead into danger, presses on-screen buttons where they are drawn,
// shoots when it can, and pushes the puzzle's boxes into their gaps.
#include "App/Pilot.h"

namespace rt {
class Camera;
}
namespace game {
class PlayerController;
}

namespace app {

class Autopilot final : public Pilot {
public:
    explicit Autopilot(float gameSeconds) : Pilot(gameSeconds) {}

private:
    void Steer(long frame) override;
    // During the puzzle: go round a box to its far side and push it home.
    bool SteerPuzzle(const game::PlayerController& player, rt::Camera& camera);
};

} // namespace app
