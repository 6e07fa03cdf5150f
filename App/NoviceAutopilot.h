#pragma once
// A newcomer at the controls, to measure how hard the levels are for one. It knows
// only what the main camera shows, and sees it a quarter of a second late: every
// frame it acts on the picture as it was 250 ms of game time before (a steady
// reaction time, not a choice made every 250 ms). It steers the pointer onto the
// nearest fish it may eat and away from any fish that could eat it within 8
// units; torpedoes, launchers and portals mean nothing to it. A fish in the blind
// box's disguise looks like its own kind, so it goes for it. In the puzzle it
// pushes the nearest tile toward that tile's hole: it goes behind the tile (round
// its side if it is on the hole's side) and pushes.
#include "App/Pilot.h"
#include "Runtime/Core/Handle.h"

#include <deque>
#include <vector>

namespace rt {
class Camera;
}
namespace game {
class PlayerController;
}

namespace app {

class NoviceAutopilot final : public Pilot {
public:
    static constexpr float kReactionSeconds = 0.25f;
    // How near (world units, centre to centre) a fish that could eat it makes it flee.
    static constexpr float kFleeDistance = 8;

    // One picture of the screen as the novice takes it in; positions in screen pixels.
    struct Sight {
        struct Thing {
            rt::Vec2 at;
            int index = 0; // a tile's or hole's pair
        };
        float time = 0;
        rt::Vec2 player;
        float pixelsPerUnit = 1;
        float playerHalf = 0, tileHalf = 0; // half the player's height, half a tile's side
        bool puzzle = false;
        std::vector<rt::Vec2> prey, threats;
        std::vector<Thing> tiles, holes;
    };

    explicit NoviceAutopilot(float gameSeconds) : Pilot(gameSeconds) {}

    // What it acts on this frame: the picture of 250 ms ago (empty until it has one).
    const Sight& sight() const { return seen_; }

private:
    void Steer(long frame) override;
    Sight Look(const game::PlayerController& player, const rt::Camera& camera);
    // The pointer's place for pushing the nearest tile home; false with no tile to push.
    bool Push(const Sight& s, rt::Vec2& aim) const;

    rt::Ref<game::PlayerController> player_;
    std::deque<Sight> pictures_;
    Sight seen_;
    // Holes stay where they are: one seen is remembered (by its pair).
    std::vector<int> holesSeen_;
};

} // namespace app
