#include "Runtime/Audio/AudioVoice.h"
#include "AudioTestSupport.h"

#include <gtest/gtest.h>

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

} // namespace
