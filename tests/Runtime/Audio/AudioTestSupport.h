#pragma once
// Small clips whose samples a test can predict exactly, and a log search.
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Core/Log.h"

#include <memory>
#include <string_view>
#include <vector>

namespace audiotest {

constexpr int kRate = 44100;

// Every sample the same value.
inline std::shared_ptr<rt::AudioClip> Level(float value, float seconds = 1.0f, const char* name = "level") {
    return rt::AudioClip::FromSamples(name, 1, kRate,
                                      std::vector<float>(static_cast<std::size_t>(seconds * kRate), value));
}

// Sample i is i / frames / 2 (a ramp below the limiter's knee), so a sample tells
// its position.
inline float RampAt(double frame, std::size_t frames) { return static_cast<float>(0.5 * frame / frames); }
inline std::shared_ptr<rt::AudioClip> Ramp(std::size_t frames, const char* name = "ramp") {
    std::vector<float> s(frames);
    for (std::size_t i = 0; i < frames; ++i)
        s[i] = RampAt(static_cast<double>(i), frames);
    return rt::AudioClip::FromSamples(name, 1, kRate, std::move(s));
}

// A captured line containing `part` (messages that quote SDL's errors vary).
inline bool LogHas(const rt::LogCapture& log, std::string_view part) {
    for (const auto& line : log.lines())
        if (line.text.find(part) != std::string::npos)
            return true;
    return false;
}

} // namespace audiotest
