#pragma once
// One kept run of a level: where it started (the clock, the random seed, the
// settings, what was held, the screen) and every frame after it, by its step and the
// input events fed before it, up to the frame that completed the level.
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Input/InputTap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct ReplayFrame {
    float step = 0;
    std::vector<rt::InputEvent> events; // fed before the frame, in order
    bool operator==(const ReplayFrame&) const = default;
};

struct Replay {
    std::string gameVersion; // the build that recorded it; another build's is not played
    std::string scene;       // the level's first scene
    int levelNumber = 0;
    int score = 0; // the score the run completed the level with
    std::uint64_t seed = 0;
    int screenWidth = 0, screenHeight = 0;
    float dpiScale = 1;
    int controlMode = 0;
    int chosenPointer = -1; // the steering chosen with M before the run: -1 none, 0 keys, 1 pointer
    rt::ClockState clock;
    rt::SettingsStore::Values settings;
    rt::HeldInput held;
    std::vector<ReplayFrame> frames;

    bool operator==(const Replay&) const = default;
};

} // namespace game
