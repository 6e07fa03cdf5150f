#include "Runtime/Audio/AudioClip.h"
#include "AudioTestSupport.h"
#include "Runtime/Core/Log.h"
#include "Runtime/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// A 16-bit PCM WAV written by hand, so the test needs no files.
void WriteWav(const std::string& path, int channels, int rate, const std::vector<std::int16_t>& pcm) {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(pcm.size() * 2);
    f.write("RIFF", 4);
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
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
    const Case cases[] = {{3, 44100, 6, "AudioClip 'bad': 3 channels given, only 1 or 2 are supported"},
                          {1, 10, 6, "AudioClip 'bad': sample rate 10 Hz is out of range"},
                          {2, 44100, 5, "AudioClip 'bad': 5 samples do not divide into 2 channels"}};
    for (const Case& c : cases) {
        EXPECT_FALSE(rt::AudioClip::FromSamples("bad", c.channels, c.rate, std::vector<float>(c.samples)));
        EXPECT_TRUE(log.ContainsAt(rt::LogLevel::Error, c.message)) << log.Dump();
    }
    auto mono = rt::AudioClip::FromSamples("mono", 1, 8000, {0.25f, -0.25f});
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->Sample(1, 1), -0.25f) << "a mono clip answers for both channels";
}

} // namespace
