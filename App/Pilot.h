#pragma once
// What every autopilot does alike, whatever its way of steering: it ends the run at
// game over, at level completion or when its game time is up, pages through the
// first-run tutorial by pressing its buttons where they are drawn, times the puzzle
// from its holes appearing to the last one filled, and writes one summary line.
#include "Runtime/Core/Math.h"

#include <string>
#include <vector>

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

class Pilot {
public:
    explicit Pilot(float gameSeconds) : seconds_(gameSeconds) {}
    virtual ~Pilot() = default;
    Pilot(const Pilot&) = delete;
    Pilot& operator=(const Pilot&) = delete;

    // Feeds this frame's input; false once the run is over.
    bool BeforeFrame(long frame);
    AutopilotSummary Summary() const;
    std::string SummaryText() const;
    // One line per puzzle met: how long its holes took to fill, or how far it got.
    std::vector<std::string> PuzzleLines() const;

protected:
    // This frame's steering, once nothing else (a button, the end of the run) has the input.
    virtual void Steer(long frame) = 0;
    // A tap on the named button's centre, if it is there and can be pressed.
    bool PressButton(const std::string& name, long frame);
    // A press at this screen point, let go the next frame.
    void Click(rt::Vec2 screen, long frame);
    bool IsPressing(long frame) const { return releaseAt_ >= frame; }
    // A point somewhere on the player's field, renewed every two seconds of frames,
    // to look for fish when none is in sight.
    rt::Vec2 WanderPoint(const game::PlayerController& player, long frame);

private:
    void TimePuzzle();

    float seconds_;
    long releaseAt_ = -1;
    std::string outcome_ = "playing";
    rt::Vec2 wander_{0, 0};
    long wanderUntil_ = 0;
    // The puzzle's clock: when its holes appeared, and the durations of those filled.
    bool puzzleRunning_ = false, puzzleDone_ = false;
    float puzzleStart_ = 0;
    int puzzleHoles_ = 0, puzzleFilled_ = 0;
    std::vector<float> puzzleSeconds_;
};

} // namespace app
