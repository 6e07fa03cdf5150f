#include "Runtime/Audio/AudioVoice.h"
#include "AudioTestSupport.h"
#include "Runtime/Audio/SynthSequencer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using audiotest::kRate;

// The main thread moves a voice on with Step while a copy renders the block on
// the mixing thread: both must end at the same place, bit for bit, with the same
// answer, or what game code reads drifts from what is heard.
TEST(AudioVoiceTest, StepEndsWhereRenderEnds) {
    struct Case {
        const char* name;
        std::size_t clipFrames;
        int clipRate;
        double start;
        float lastGain, gain;
        bool loop;
        int frames;
    };
    const Case cases[] = {
        {"whole, steady", kRate, kRate, 100, 1, 1, false, 882},
        {"whole, gain ramp", kRate, kRate, 100, 0.2f, 0.9f, false, 882},
        {"silent", kRate, kRate, 7, 0, 0, true, 882},
        {"ends exactly at the block's end", 982, kRate, 100, 1, 1, false, 882},
        {"ends one frame before it", 981, kRate, 100, 1, 1, false, 882},
        {"loops several times in a block", 300, kRate, 299, 1, 1, true, 882},
        {"set at the very end, looping", 500, kRate, 500, 1, 1, true, 735},
        {"set at the very end, not looping", 500, kRate, 500, 1, 1, false, 735},
        {"fractional start", kRate, kRate, 10.25, 1, 1, true, 882},
        {"slower clip", 3000, 22050, 2990, 1, 0.5f, true, 882},
        {"faster clip ending", 2000, 48000, 1200, 1, 1, false, 735},
        {"odd rate looping", 777, 32000, 0, 1, 1, true, 1000},
    };
    for (const Case& c : cases) {
        auto clip = rt::AudioClip::FromSamples("c", 1, c.clipRate, std::vector<float>(c.clipFrames, 0.25f));
        rt::AudioVoice rendered;
        rendered.Start(clip, c.lastGain);
        rendered.SetPosition(c.start);
        rt::AudioVoice stepped = rendered;
        std::vector<float> out(2 * static_cast<std::size_t>(c.frames), 0.0f);
        const bool renderAlive = rendered.Render(out.data(), c.frames, kRate, c.gain, c.loop);
        const bool stepAlive = stepped.Step(c.frames, kRate, c.gain, c.loop);
        EXPECT_EQ(stepAlive, renderAlive) << c.name;
        EXPECT_EQ(stepped.position(), rendered.position()) << c.name;
        EXPECT_EQ(stepped.active(), rendered.active()) << c.name;
    }
}

// Music is kept as 16-bit samples: a mix of it, an effect over it, differs from the
// float track's mix by no more than the rounding, at any output rate and gain.
TEST(AudioVoiceTest, SixteenBitMusicMixesWithinItsRounding) {
    rt::SynthSequencer seq;
    seq.tempo = 240;
    seq.peak = 0.8f; // as loud as the game's tracks
    rt::SynthInstrument saw;
    saw.tone.wave = rt::Waveform::Saw;
    saw.pan = 0.3f;
    ASSERT_TRUE(seq.AddTrack(seq.AddInstrument(saw), "C4 E4 G4 - C5 . G4 E4"));
    const auto music = seq.RenderLoop("music", kRate);
    ASSERT_TRUE(music);
    const auto rounded =
        rt::AudioClip::FromSixteenBit("music16", 2, kRate, rt::AudioClip::ToSixteenBit(music->samples()));
    const auto effect = audiotest::Ramp(kRate / 3);
    struct Case {
        int outputRate;
        float gains[3]; // one a block
    };
    const Case cases[] = {
        {kRate, {1, 1, 1}}, {kRate, {0.14f, 0.7f, 0.3f}}, {48000, {1, 0.5f, 1}}, {22050, {0.7f, 0.7f, 1}}};
    for (const Case& c : cases) {
        auto mix = [&](const std::shared_ptr<rt::AudioClip>& clip) {
            rt::AudioVoice track, sfx;
            track.Start(clip, c.gains[0]);
            sfx.Start(effect, 0.5f);
            std::vector<float> out;
            for (float gain : c.gains) {
                std::vector<float> block(2 * 882, 0.0f);
                track.Render(block.data(), 882, c.outputRate, gain, true);
                sfx.Render(block.data(), 882, c.outputRate, 0.5f, false);
                out.insert(out.end(), block.begin(), block.end());
            }
            return out;
        };
        const std::vector<float> exact = mix(music), sixteen = mix(rounded);
        float largest = 0;
        for (std::size_t i = 0; i < exact.size(); ++i)
            largest = std::max(largest, std::fabs(exact[i] - sixteen[i]));
        EXPECT_LE(largest, 2.0f / 32768) << c.outputRate << " Hz";
        EXPECT_GT(largest, 0.0f) << "the 16-bit samples are the ones mixed";
    }
}

} // namespace
