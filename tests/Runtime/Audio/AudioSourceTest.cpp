/*
 * Plays sources through a real host and mixer with no audio device, then checks the captured
 * samples against values worked out by hand. Each test makes sources, advances the host by fixed
 * frames and reads the interleaved stereo output. Constant clips reveal the gain in use, and ramp
 * clips reveal the position being played. Together the tests fix how volume, mute, pause, stop,
 * looping, one-shots and the life of the object affect what is heard and what the source reports.
 */
#include "Runtime/Audio/AudioSource.h"
#include "AudioTestSupport.h"
#include "Runtime/Audio/AudioMixer.h"
#include "Runtime/Core/Host.h"
#include "Runtime/Core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using audiotest::kRate;

// A host whose mixer runs without a device and captures what it mixes. Frames of
// 0.02 s mix exactly 882 sample frames.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The device is turned off before capture starts, so the mixer advances only with the
        // host's frames and the sample counts are exact.
        mixer().Reconfigure({.openDevice = false});
        mixer().StartCapture();
    }
    rt::AudioMixer& mixer() { return host.Module<rt::AudioMixer>(); }
    // Turns off play on creation while the source is being configured, so nothing sounds until the
    // test asks for it.
    rt::AudioSource& MakeSource(std::shared_ptr<rt::AudioClip> clip, float volume = 1.0f, bool loop = false) {
        auto& obj = host.scene().CreateObject("source");
        return obj.AddConfigured<rt::AudioSource>([&](rt::AudioSource& s) {
            s.playOnCreation = false;
            s.loop = loop;
            s.SetVolume(volume);
            s.SetClip(std::move(clip));
        });
    }
    std::vector<float> Frames(int n) {
        // Throws away whatever was captured earlier, so the result holds just these n frames: n *
        // 882 * 2 floats, left and right interleaved.
        mixer().TakeCaptured();
        for (int i = 0; i < n; ++i)
            host.Frame(0.02f);
        return mixer().TakeCaptured();
    }
    static constexpr int kPerFrame = 882;

    rt::Host host;
};

TEST_F(AudioSourceTest, SourcesMixAtTheirVolume) {
    struct Case {
        float volumeA, volumeB;
        bool muteB;
        float expected;
    };
    // Both clips are at 0.2, so the expected value is 0.2 times the sum of the effective volumes.
    // The third row gives 0.2 * 0.8 = 0.16 as B is muted, and in the last row 2 and -1 are clamped
    // to 1 and 0.
    const Case cases[] = {{1.0f, 0.0f, false, 0.2f},
                          {0.5f, 0.5f, false, 0.2f},
                          {0.8f, 1.0f, true, 0.16f},
                          {2.0f, -1.0f, false, 0.2f}}; // volumes are clamped to [0, 1]
    for (const Case& c : cases) {
        auto& a = MakeSource(audiotest::Level(0.2f), c.volumeA);
        auto& b = MakeSource(audiotest::Level(0.2f), c.volumeB);
        b.mute = c.muteB;
        a.Play();
        b.Play();
        const auto out = Frames(1);
        ASSERT_EQ(out.size(), 2u * kPerFrame);
        EXPECT_NEAR(out[0], c.expected, 1e-6f) << c.volumeA << " " << c.volumeB;
        EXPECT_NEAR(out.back(), c.expected, 1e-6f);
        EXPECT_TRUE(b.isPlaying()) << "a muted source keeps playing";
        // Both sources go at once, since their one-second clips would otherwise still sound in the
        // next case.
        host.scene().DestroyImmediate(a.object());
        host.scene().DestroyImmediate(b.object());
    }
}

TEST_F(AudioSourceTest, OneShotUsesTheVolumeAtPlayTimeAndStopsWithTheSource) {
    auto& s = MakeSource(nullptr, 0.5f);
    // The level is clip times source volume times shot volume: 0.4 * 0.5 * 0.5 = 0.1. Had the
    // later volume of 1 applied, it would be 0.2.
    s.PlayOneShot(audiotest::Level(0.4f), 0.5f);
    s.SetVolume(1.0f); // too late for the shot already playing
    EXPECT_TRUE(s.isPlaying());
    auto out = Frames(1);
    EXPECT_NEAR(out[0], 0.1f, 1e-6f);
    EXPECT_NEAR(out.back(), 0.1f, 1e-6f);

    // The first shot lasts a second and still adds 0.1. The new one adds 0.4 * 1 * 0.25 = 0.1,
    // which makes 0.2.
    s.PlayOneShot(audiotest::Level(0.4f), 0.25f);
    out = Frames(1);
    EXPECT_NEAR(out[0], 0.2f, 1e-6f);

    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    out = Frames(1);
    EXPECT_EQ(out[0], 0.0f);
}

// A volume set after Play but before the source is first mixed is heard from the
// first sample: there is nothing earlier to glide from. Later changes glide.
TEST_F(AudioSourceTest, AVolumeSetBeforeTheFirstMixIsHeardFromTheFirstSample) {
    for (float volume : {0.0f, 0.25f}) {
        auto& s = MakeSource(audiotest::Level(0.4f), 1.0f);
        s.Play();
        s.SetVolume(volume);
        const auto out = Frames(1);
        EXPECT_FLOAT_EQ(out[0], 0.4f * volume) << volume;
        EXPECT_FLOAT_EQ(out.back(), 0.4f * volume) << volume;
        s.SetVolume(1);
        const auto next = Frames(1);
        // A glide starts near the old level, at most 0.4 * 0.25 = 0.1, so the first sample stays
        // under 0.2. A jump would give 0.4 at once.
        EXPECT_LT(next[0], 0.4f * 0.5f) << "then it glides";
        EXPECT_NEAR(next.back(), 0.4f, 1e-3f);
        host.scene().DestroyImmediate(s.object());
    }
}

// Mute silences the one-shots as it does the clip, whether it comes before the
// shot or while it sounds, and they play on underneath (volume changes glide over
// one block, so the block where it changes is left out).
TEST_F(AudioSourceTest, MuteSilencesOneShotsThatPlayOn) {
    auto peak = [](const std::vector<float>& pcm) {
        float p = 0;
        for (float v : pcm)
            p = std::max(p, std::fabs(v));
        return p;
    };
    for (bool muteFirst : {true, false}) {
        SCOPED_TRACE(muteFirst ? "muted before the shot" : "muted while it sounds");
        auto& s = MakeSource(nullptr, 0.5f);
        s.mute = muteFirst;
        s.PlayOneShot(audiotest::Level(0.4f), 1.0f);
        if (!muteFirst) {
            EXPECT_NEAR(Frames(1).back(), 0.2f, 1e-6f);
            s.mute = true;
            // This block holds the glide down to silence, so its samples are dropped.
            Frames(1);
        }
        EXPECT_EQ(peak(Frames(2)), 0.0f);
        EXPECT_TRUE(s.isPlaying()) << "muted, not stopped";
        s.mute = false;
        // Takes the last sample of two blocks, by which time the glide back up is over: 0.4 * 0.5
        // * 1 = 0.2. The shot lasts a second, so it is still sounding.
        EXPECT_NEAR(Frames(2).back(), 0.2f, 1e-6f) << "heard again at the gain it was played with";
        host.scene().DestroyImmediate(s.object());
    }
}

TEST_F(AudioSourceTest, OneShotEndsByItselfAndDiesWithItsSource) {
    auto& s = MakeSource(nullptr);
    // 0.01 s is about 441 of the frame's 882 samples, so the block begins with sound and ends in
    // silence.
    s.PlayOneShot(audiotest::Level(0.3f, 0.01f)); // shorter than a frame
    auto out = Frames(1);
    EXPECT_NEAR(out[0], 0.3f, 1e-6f);
    EXPECT_EQ(out.back(), 0.0f);
    EXPECT_FALSE(s.isPlaying());

    s.PlayOneShot(audiotest::Level(0.3f));
    // Unlike DestroyImmediate, this takes effect at the end of the frame, so the test shows that
    // the removal comes before that frame is mixed.
    host.scene().Destroy(s.object());
    out = Frames(1);
    EXPECT_EQ(out[0], 0.0f) << "destroyed at the end of the frame, before the mix";
}

TEST_F(AudioSourceTest, LoopingWrapsAndNonLoopingEnds) {
    const std::size_t n = 500; // shorter than one frame's 882 samples
    for (bool loop : {true, false}) {
        auto& s = MakeSource(audiotest::Ramp(n), 1.0f, loop);
        s.Play();
        const auto out = Frames(2);
        // Checks the start, the last sample, the wrap and points in later rounds. Looping, frame
        // 507 reads clip frame 7 and frame 1501 reads frame 1; without looping, everything from
        // 500 on is silent. Two host frames give 1764 samples, enough to reach 1501.
        for (std::size_t i : {std::size_t{0}, n - 1, n, n + 7, 3 * n + 1}) {
            const float expected =
                loop ? audiotest::RampAt(i % n, n) : (i < n ? audiotest::RampAt(i, n) : 0.0f);
            EXPECT_NEAR(out[2 * i], expected, 1e-6f) << "loop " << loop << " frame " << i;
        }
        EXPECT_EQ(s.isPlaying(), loop);
        if (!loop) {
            EXPECT_EQ(s.time(), 0.0f) << "an ended clip rewinds";
        }
        host.scene().DestroyImmediate(s.object());
    }
}

TEST_F(AudioSourceTest, PauseAndResumeKeepThePosition) {
    auto& s = MakeSource(audiotest::Ramp(kRate));
    s.Play();
    Frames(3);
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    const float at = s.time();
    EXPECT_NEAR(at, 3 * 0.02f, 1e-6f);
    auto out = Frames(2);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(s.time(), at);

    s.Resume();
    EXPECT_TRUE(s.isPlaying());
    out = Frames(1);
    // Three frames of 882 put the position at 2646, where the ramp reads 0.5 * 2646 / 44100 =
    // 0.03. The two frames spent paused must not count.
    EXPECT_NEAR(out[0], audiotest::RampAt(3 * kPerFrame, kRate), 1e-6f) << "continues where it paused";
    EXPECT_NEAR(s.time(), 4 * 0.02f, 1e-6f);

    s.Pause();
    s.Play(); // Play on a paused source also continues
    out = Frames(1);
    EXPECT_NEAR(out[0], audiotest::RampAt(4 * kPerFrame, kRate), 1e-6f);
}

TEST_F(AudioSourceTest, StopRewindsAndPlayStartsWhereTimeWasSet) {
    auto& s = MakeSource(audiotest::Ramp(kRate));
    s.Play();
    Frames(2);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f);
    s.Resume(); // nothing to resume after a stop
    EXPECT_FALSE(s.isPlaying());

    s.SetTime(0.5f);
    s.Play();
    auto out = Frames(1);
    // Half a second is frame 22050 of 44100, where the ramp reads 0.25.
    EXPECT_NEAR(out[0], audiotest::RampAt(kRate / 2, kRate), 1e-6f);

    s.Play(); // already playing: starts over
    out = Frames(1);
    EXPECT_NEAR(out[0], 0.0f, 1e-6f);

    // The clip lasts one second, so 5 is cut to 1. With nothing left to play and no loop, the next
    // frame ends it.
    s.SetTime(5.0f); // past the end: clamped, and the clip ends
    EXPECT_NEAR(s.time(), 1.0f, 1e-6f);
    Frames(1);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, DisablingStopsAndEnablingPlaysOnCreation) {
    auto& obj = host.scene().CreateObject("music");
    auto& s = obj.AddConfigured<rt::AudioSource>([](rt::AudioSource& a) {
        a.loop = true;
        a.SetClip(audiotest::Ramp(kRate));
    });
    EXPECT_TRUE(s.isPlaying()) << "plays on creation by default";
    Frames(2);
    // Deactivating the object stops and rewinds the source, so activating it again starts from the
    // beginning instead of resuming.
    obj.SetActive(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f);
    obj.SetActive(true);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f);

    // Here only the component is disabled while its object stays active, and Play is still refused
    // with a warning.
    s.SetEnabled(false);
    rt::LogCapture log;
    s.Play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(
        log.ContainsAt(rt::LogLevel::Warning, "AudioSource: cannot play on the inactive object 'music'"));
}

TEST_F(AudioSourceTest, ChangingTheClipStopsItAndRewindsButOneShotsPlayOn) {
    auto& s = MakeSource(audiotest::Ramp(kRate));
    s.Play();
    Frames(1);
    s.PlayOneShot(audiotest::Level(0.1f));
    s.SetClip(audiotest::Level(0.5f));
    EXPECT_EQ(s.time(), 0.0f);
    // Still true because of the one-shot alone. The new clip has not started, or the sample below
    // would read 0.6 instead of 0.1.
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(Frames(1)[0], 0.1f, 1e-6f);
    // Stop, unlike a change of clip, ends the one-shot as well.
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    s.SetClip(nullptr);
    s.Play();
    EXPECT_FALSE(s.isPlaying()) << "nothing to play";
}

} // namespace
