#include "Content/Sounds/GameSounds.h"
#include "Runtime/Audio/SynthMix.h"
#include "Runtime/Core/Log.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Largest jump between neighbouring samples of one channel, seam excluded.
float LargestStep(const rt::AudioClip& clip, int channel) {
    float step = 0;
    for (std::size_t i = 1; i < clip.frames(); ++i)
        step = std::max(step, std::fabs(clip.Sample(i, channel) - clip.Sample(i - 1, channel)));
    return step;
}

TEST(GameSoundsTest, EffectsAreShortAndStartAndEndInSilence) {
    for (const std::string& name : game::GameSounds::EffectNames()) {
        auto clip = game::GameSounds::Get(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name(), name);
        EXPECT_GT(clip->length(), 0.01f) << name;
        EXPECT_LT(clip->length(), 3.0f) << name;
        const float peak = rt::SynthMix::Peak(clip->samples());
        EXPECT_GT(peak, 0.3f) << name;
        EXPECT_LE(peak, 0.9f) << name << " leaves room for the mix";
        EXPECT_EQ(clip->samples().front(), 0.0f) << name;
        EXPECT_EQ(clip->samples().back(), 0.0f) << name;
    }
}

TEST(GameSoundsTest, MusicLoopsAreLongStereoAndSeamless) {
    for (const std::string& name : game::GameSounds::MusicNames()) {
        auto clip = game::GameSounds::Get(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->channels(), 2) << name;
        EXPECT_GE(clip->length(), 8.0f) << name;
        EXPECT_LE(clip->length(), 20.0f) << name;
        EXPECT_LE(rt::SynthMix::Peak(clip->samples()), 0.8f) << name;
        const std::size_t last = clip->frames() - 1;
        for (int ch = 0; ch < 2; ++ch) {
            const float seam = std::fabs(clip->Sample(0, ch) - clip->Sample(last, ch));
            // The step over the seam is no bigger than ordinary steps inside the track.
            EXPECT_LE(seam, std::min(0.05f, LargestStep(*clip, ch))) << name << " channel " << ch;
        }
    }
}

TEST(GameSoundsTest, ClipsAreMadeOnceAndUnknownNamesAreRefused) {
    EXPECT_EQ(game::GameSounds::Get("eat"), game::GameSounds::Get("eat"));
    rt::LogCapture log;
    EXPECT_FALSE(game::GameSounds::Get("boing"));
    EXPECT_TRUE(log.ContainsAt(rt::LogLevel::Error, "GameSounds: no sound named 'boing'"));
}

} // namespace
