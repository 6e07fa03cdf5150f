#pragma once
// A shake of the player's hands: the motors of the game controllers and, in a
// phone's browser, the phone's vibration. The platform plugs in what it has
// (SetOutput); without an output (headless runs, tests) a rumble goes nowhere,
// and a test may plug in one of its own that records what was played.
#include <functional>

namespace rt {

class Rumble final {
public:
    struct Pulse {
        float strength = 0; // 0..1, of the motors' full strength
        float seconds = 0;
    };
    using Output = std::function<void(const Pulse&)>;

    // Strength is clamped to 0..1 and seconds to kLongest; a pulse of no strength
    // or no length (or not a number) is not played.
    static void Play(float strength, float seconds);
    // Replaces the output; an empty one unplugs it.
    static void SetOutput(Output output);
    static bool HasOutput();

    static constexpr float kLongest = 5;
};

} // namespace rt
