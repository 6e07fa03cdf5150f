/*
 * Fetches the game's sounds by name and measures their samples instead of comparing them with
 * stored recordings. Effects are held to limits on length, peak and silent ends, while music is
 * held to limits on length, format and the jump where it loops. Two helpers supply the
 * measurements: the largest step between neighbouring samples, and the RMS over a stretch of time.
 * The remaining tests cover lookup: repeated requests, names that share a clip, clips that may
 * still be pending, and unknown names.
 */
#include "Content/Sounds/GameSounds.h"
#include "Runtime/Audio/SynthMix.h"
#include "Runtime/Core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Largest jump between neighbouring samples of one channel, seam excluded.
float LargestStep(const rt::AudioClip& clip, int channel) {
    float step = 0;
    // Starting at 1 gives each sample a predecessor and leaves out the jump from last to first,
    // which the music test measures separately. A clip of fewer than two frames gives 0.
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
        // A clip that starts or ends away from zero makes an audible click, so the outer samples
        // must be exactly zero.
        EXPECT_EQ(clip->samples().front(), 0.0f) << name;
        EXPECT_EQ(clip->samples().back(), 0.0f) << name;
    }
}

TEST(GameSoundsTest, MusicTracksAreLongStereoAndSeamless) {
    for (const std::string& name : game::GameSounds::MusicNames()) {
        auto clip = game::GameSounds::Get(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->channels(), 2) << name;
        // Long enough to hold several sections before it comes round again.
        EXPECT_GE(clip->length(), 80.0f) << name;
        EXPECT_LE(clip->length(), 120.0f) << name;
        EXPECT_TRUE(clip->sixteenBit()) << name << ": half the memory of float samples";
        // Music is stored as integers, so the peak is taken from the 16-bit samples, each scaled
        // back to the float range.
        float peak = 0;
        for (const std::int16_t s : clip->samples16())
            peak = std::max(peak, std::fabs(static_cast<float>(s) * rt::AudioClip::kSixteenBitStep));
        EXPECT_LE(peak, 0.8f) << name;
        const std::size_t last = clip->frames() - 1;
        for (int ch = 0; ch < 2; ++ch) {
            // When the track loops, the last frame is followed by the first, so this difference is
            // what a listener would hear as a click. With a largest inner step of 0.02 the seam
            // may be at most 0.02; with one of 0.2 the cap of 0.05 applies.
            const float seam = std::fabs(clip->Sample(0, ch) - clip->Sample(last, ch));
            // The step over the seam is no bigger than ordinary steps inside the track.
            EXPECT_LE(seam, std::min(0.05f, LargestStep(*clip, ch))) << name << " channel " << ch;
        }
    }
}

// Loudness (RMS) of one channel over [from, to) seconds.
float Loudness(const rt::AudioClip& clip, float from, float to) {
    double sum = 0;
    const auto a = static_cast<std::size_t>(from * clip.sampleRate());
    // Clamping to the clip's length keeps the reads in range when the stretch runs past the end.
    // If nothing is left, the result is 0 and there is no division by zero.
    const auto b = std::min(clip.frames(), static_cast<std::size_t>(to * clip.sampleRate()));
    for (std::size_t i = a; i < b; ++i)
        sum += clip.Sample(i, 0) * clip.Sample(i, 0);
    return b > a ? static_cast<float>(std::sqrt(sum / static_cast<double>(b - a))) : 0.0f;
}

TEST(GameSoundsTest, MusicChangesAsItGoes) {
    // Ten-second stretches differ in loudness: sections come and go, not one loop.
    auto clip = game::GameSounds::Get("music_1-1");
    ASSERT_TRUE(clip);
    float quietest = 1, loudest = 0;
    // Only whole ten-second stretches count: an 85 s track gives eight, and its last 5 s are
    // ignored. A shorter remainder, perhaps a fade, could otherwise pass for a quiet section.
    for (float at = 0; at + 10 <= clip->length(); at += 10) {
        const float l = Loudness(*clip, at, at + 10);
        quietest = std::min(quietest, l);
        loudest = std::max(loudest, l);
    }
    // A ratio keeps the check independent of overall level: if the quietest stretch measures 0.1,
    // the loudest must exceed 0.13.
    EXPECT_GT(loudest, quietest * 1.3f);
    EXPECT_GT(quietest, 0.01f) << "no silent stretch";
}

TEST(GameSoundsTest, EffectsAreDistinct) {
    const auto& names = game::GameSounds::EffectNames();
    for (const char* wanted : {"life_lost", "invincibility", "mirror", "bully_hit", "torpedo_warning",
                               "torpedo_blast", "puzzle_success", "puzzle_error", "button", "teleport"})
        EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
    // Compares each pair once, since j starts after i. Two names that yield identical samples fail
    // here.
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            auto a = game::GameSounds::Get(names[i]);
            auto b = game::GameSounds::Get(names[j]);
            EXPECT_NE(a->samples(), b->samples()) << names[i] << " and " << names[j];
        }
}

TEST(GameSoundsTest, ScenesTakeEffectsWithoutWaitingAndHearTheSameSamples) {
    // What a scene takes (maybe a pending clip) holds the samples Get makes.
    for (const char* name : {"bully_eat", "gap_fill", "eat"}) {
        auto later = game::GameSounds::Later(name);
        ASSERT_TRUE(later) << name;
        EXPECT_EQ(later->name(), name);
        // The samples may still be in the making, so the wait has to come before they are read.
        later->WaitUntilReady();
        EXPECT_EQ(later->samples(), game::GameSounds::Get(name)->samples()) << name;
    }
}

TEST(GameSoundsTest, ClipsAreMadeOnceAndUnknownNamesAreRefused) {
    // Compares the returned handles, not the samples, so a second request has to give the very
    // same clip. The next line shows that two names can share one clip.
    EXPECT_EQ(game::GameSounds::Get("eat"), game::GameSounds::Get("eat"));
    EXPECT_EQ(game::GameSounds::Get("music_level"), game::GameSounds::Get("music_1-1"));
    EXPECT_TRUE(game::GameSounds::IsMusic("music_menu"));
    EXPECT_FALSE(game::GameSounds::IsMusic("eat"));
    // Has to exist before the failing lookup, or the error would not be captured.
    rt::LogCapture log;
    EXPECT_FALSE(game::GameSounds::Get("boing"));
    EXPECT_TRUE(log.ContainsAt(rt::LogLevel::Error, "GameSounds: no sound named 'boing'"));
    EXPECT_FALSE(game::GameSounds::Later("boing"));
}

} // namespace
