#pragma once
// Records the runs of levels and plays kept ones back, around the host's frames:
// the frame loop asks it for the steps of each displayed frame (FrameSteps), and
// calls BeforeFrame and AfterFrame around each host frame.
//
// Recording (while the option is on): at the boundary before a level's first scene
// is built it reseeds the random numbers and notes the clock, the settings, what is
// held, the screen and the steering; then every frame's step and the input fed
// before it. The belly of level 3 goes on the same recording; any other scene load
// ends it. A level completed with a better score than the kept replay's (or with
// none kept) is kept.
//
// Playback puts all of that back at a frame boundary and loads the level's scene,
// feeding the recorded frames one by one; the live input goes to its controls
// (pause, speed, leave) instead of the game, and the settings store is sandboxed:
// nothing the played-back run writes reaches it, and leaving brings back what was.
#include "Content/Replay/Replay.h"
#include "Content/Replay/ReplayCodec.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

class ReplaySession final {
public:
    static ReplaySession& Instance();

    static constexpr int kSpeeds[] = {1, 2, 4};

    // The frame loop's side.
    void FrameSteps(float step, std::vector<float>& steps);
    // While a replay plays, the screen it was recorded on.
    bool FixedScreen(int& width, int& height, float& dpiScale) const;
    void BeforeFrame();
    void AfterFrame();

    // Whether a completed run of the given score replaces what is kept: a new best
    // over the level's records as the run began, or anything while no playable
    // replay is kept.
    static bool KeepsRun(bool playableKept, std::optional<int> bestAtStart, int score);
    // Starts a level's kept replay at the next frame boundary; false, with what to
    // show the player, when there is none or it cannot be played.
    bool Play(int levelNumber, std::string& message);
    // The same for a replay already read (tests).
    void Play(Replay replay);
    void TogglePause();
    void NextSpeed();
    // Back to the level select, the live run's settings and input as they were.
    void Stop();

    bool playing() const { return playing_.has_value(); }
    bool paused() const { return paused_; }
    int speed() const { return speed_; }
    bool finished() const;
    bool recording() const { return recording_.has_value(); }
    // The run being recorded (tests).
    const std::optional<Replay>& recordingNow() const { return recording_; }

    // What the level select says about a level's replay that cannot be played.
    static std::string Message(const ReplayCodec::Result& result);

    // Forgets everything (tests): no recording, no playback, no tap.
    void Reset();

private:
    struct Live {
        rt::ClockState clock;
        rt::HeldInput held;
        std::optional<int> control;
        std::optional<bool> chosenPointer;
        int screenWidth = 0, screenHeight = 0;
        float dpiScale = 1;
    };

    void BeginRecording(const std::string& scene);
    void EndRecording(bool completed);
    void BeginPlayback();
    void Divert(const rt::InputEvent& event);
    void BuildControls();
    void ShowControls();

    std::optional<Replay> recording_;
    // The level's best recorded score as its run began (none: never completed); a
    // run is kept only as a new best.
    std::optional<int> bestAtStart_;
    std::vector<rt::InputEvent> fed_; // since the last frame
    bool tapSet_ = false;

    struct ScreenNow {
        int width = 0, height = 0;
        float dpiScale = 1;
        bool operator==(const ScreenNow&) const = default;
    };
    static ScreenNow CurrentScreen();
    ScreenNow screen_; // recording: as last noted; playback: as the run had it now

    std::optional<Replay> playing_;
    bool started_ = false;
    std::size_t next_ = 0;
    bool paused_ = false;
    int speed_ = 1;
    Live live_;
};

} // namespace game
