/*
 * Checks how clips are built from WAV files, float samples and 16-bit samples, and how they read
 * back as floats. The WAV tests write their own small file into a temporary folder. Bad channel
 * counts, rates and sample counts must give no clip and log a reason, whichever sample format is
 * used. The last test fixes the rounding and clamping from float to 16 bits.
 */
#include "Runtime/Audio/AudioClip.h"
#include "AudioTestSupport.h"
#include "Runtime/Core/Log.h"
#include "Runtime/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>

namespace {

// A 16-bit PCM WAV written by hand, so the test needs no files.
void WriteWav(const std::string& path, int channels, int rate, const std::vector<std::int16_t>& pcm) {
    std::ofstream f(path, std::ios::binary);
    // Writes the value's bytes in memory order, which is the order WAV expects on a little-endian
    // machine.
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(pcm.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size counts everything after this field: 4 bytes for WAVE, 8 + 16 for the format
    // chunk and 8 for the data header make 36, plus the samples. Six samples give 36 + 12 = 48.
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    // Format 1 is uncompressed PCM.
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    // Bytes per second: 22050 Hz in stereo gives 22050 * 2 * 2 = 88200. The next field is the size
    // of one frame, 4 bytes in stereo.
    u32(static_cast<std::uint32_t>(rate * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    f.write("data", 4);
    u32(bytes);
    f.write(reinterpret_cast<const char*>(pcm.data()), bytes);
}

TEST(AudioClipTest, LoadsWavAsFloat) {
    const testsupport::TempFolder folder("fish-audio-clip");
    const auto path = (folder.path() / "audio_clip_test.wav").string();
    // Samples are interleaved left then right, so the six make three frames: (0, 16384), (-16384,
    // 32767) and (8192, -32768). Sample(0, 1) is therefore 16384 / 32768 = 0.5.
    WriteWav(path, 2, 22050, {0, 16384, -16384, 32767, 8192, -32768});
    auto clip = rt::AudioClip::LoadWav(path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "audio_clip_test");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->sampleRate(), 22050);
    EXPECT_EQ(clip->frames(), 3u);
    EXPECT_NEAR(clip->length(), 3.0f / 22050, 1e-9f);
    EXPECT_NEAR(clip->Sample(0, 1), 0.5f, 1e-4f);
    EXPECT_NEAR(clip->Sample(1, 0), -0.5f, 1e-4f);
    EXPECT_NEAR(clip->Sample(2, 1), -1.0f, 1e-4f);
}

TEST(AudioClipTest, BadInputGivesNoClipAndSaysWhy) {
    rt::LogCapture log;
    EXPECT_FALSE(rt::AudioClip::LoadWav("/nonexistent/sound.wav"));
    EXPECT_TRUE(audiotest::LogHas(log, "AudioClip: cannot read WAV '/nonexistent/sound.wav'"));
    struct Case {
        int channels, rate;
        std::size_t samples;
        const char* message;
    };
    // Each row breaks one rule only, so the message can't come from another check: 6 samples
    // divide by 3 channels and by 1, while 5 leave one over in stereo.
    const Case cases[] = {{3, 44100, 6, "AudioClip 'bad': 3 channels given, only 1 or 2 are supported"},
                          {1, 10, 6, "AudioClip 'bad': sample rate 10 Hz is out of range"},
                          {2, 44100, 5, "AudioClip 'bad': 5 samples do not divide into 2 channels"}};
    for (const Case& c : cases) {
        EXPECT_FALSE(rt::AudioClip::FromSamples("bad", c.channels, c.rate, std::vector<float>(c.samples)));
        EXPECT_TRUE(log.ContainsAt(rt::LogLevel::Error, c.message)) << log.Dump();
        // Without clearing, the message from FromSamples would satisfy the check on FromSixteenBit
        // below.
        log.Clear();
        EXPECT_FALSE(
            rt::AudioClip::FromSixteenBit("bad", c.channels, c.rate, std::vector<std::int16_t>(c.samples)));
        EXPECT_TRUE(log.ContainsAt(rt::LogLevel::Error, c.message)) << log.Dump();
    }
    auto mono = rt::AudioClip::FromSamples("mono", 1, 8000, {0.25f, -0.25f});
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->Sample(1, 1), -0.25f) << "a mono clip answers for both channels";
}

TEST(AudioClipTest, SixteenBitSamplesRoundToTheNearestStep) {
    constexpr float q = 1.0f / 32768;
    struct Case {
        float in;
        std::int16_t out;
    };
    // Full scale is lopsided: 1 would scale to 32768, one more than 16 bits hold, so it becomes
    // 32767, while -1 fits as -32768. Finite values beyond the range are clamped, but NaN and
    // infinity become 0.
    const Case cases[] = {
        {0, 0},        {0.5f, 16384},   {-0.5f, -16384},    {0.4f * q, 0},
        {0.6f * q, 1}, {-0.6f * q, -1}, {1, 32767},         {-1, -32768},
        {3, 32767},    {-3, -32768},    {std::nanf(""), 0}, {-std::numeric_limits<float>::infinity(), 0},
    };
    std::vector<float> in;
    for (const Case& c : cases)
        in.push_back(c.in);
    const std::vector<std::int16_t> out = rt::AudioClip::ToSixteenBit(in);
    ASSERT_EQ(out.size(), in.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        EXPECT_EQ(out[i], cases[i].out) << cases[i].in;

    auto stereo = rt::AudioClip::FromSixteenBit("stereo", 2, 22050, {0, 16384, -16384, 32767});
    ASSERT_TRUE(stereo && stereo->sixteenBit());
    EXPECT_EQ(stereo->frames(), 2u);
    // Exact comparison works because 16384 / 32768 is a power of two and has no rounding in a
    // float.
    EXPECT_EQ(stereo->Sample(0, 1), 0.5f);
    EXPECT_EQ(stereo->Sample(1, 0), -0.5f);
    EXPECT_EQ(stereo->Sample(1, 1), 32767 * q);
    EXPECT_EQ(stereo->bytes(), 8u);
    auto mono = rt::AudioClip::FromSixteenBit("mono", 1, 8000, {-8192});
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->Sample(0, 1), -0.25f) << "a mono clip answers for both channels";
}

} // namespace
