/*
 * Runs the audio mixer inside a host and checks the mixed samples, the voice counts and the source
 * positions, along with the limiter and the output device on their own. Most tests turn the device
 * off and capture the stream, so the result does not depend on the machine's audio. A usual 0.02 s
 * step gives 882 stereo frames, stored as left and right in turn, and the expected indices and
 * times are built on that. Several tests give the mixer enough voices to use its mixing thread and
 * then read at once, stop the host or supply a clip late.
 */
#include "Runtime/Audio/AudioMixer.h"
#include "AudioTestSupport.h"
#include "Runtime/Audio/AudioLimiter.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Host.h"
#include "Runtime/Core/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <future>
#include <limits>
#include <thread>

namespace {

using audiotest::kRate;

// Does not call Play: the source starts by itself once created, with the loop, volume and clip set
// here. Looping keeps short clips sounding for the whole test.
rt::AudioSource& Playing(rt::Host& host, std::shared_ptr<rt::AudioClip> clip, float volume = 1.0f) {
    auto& s = host.scene().CreateObject("s").AddConfigured<rt::AudioSource>([&](rt::AudioSource& a) {
        a.loop = true;
        a.SetVolume(volume);
        a.SetClip(std::move(clip));
    });
    return s;
}

TEST(AudioMixerTest, MixesAsManyFramesAsTheFramesCover) {
    // Steps whose sample counts are whole, fractional, and clamped to the longest step.
    for (float step : {0.02f, 1.0f / 60.0f, 0.0173f, 0.5f}) {
        rt::Host host;
        auto& mixer = host.Module<rt::AudioMixer>();
        mixer.Reconfigure({.openDevice = false});
        mixer.StartCapture();
        const int frames = 100;
        for (int i = 0; i < frames; ++i)
            host.Frame(step);
        // The fraction left over in a step must carry on to the next. At 0.0173 s a step is 762.93
        // frames, so 100 steps give 76293; dropping the fraction each time would lose 93, far
        // outside the tolerance of one frame. A step of 0.5 s counts as 0.1 s.
        const double expected = frames * static_cast<double>(std::min(step, 0.1f)) * kRate;
        EXPECT_NEAR(static_cast<double>(mixer.framesMixed()), expected, 1.0) << step;
        EXPECT_EQ(mixer.TakeCaptured().size(), 2u * static_cast<std::size_t>(mixer.framesMixed()));
    }
}

TEST(AudioMixerTest, LimiterKeepsLoudSumsInsideFullScale) {
    rt::Host host;
    auto& mixer = host.Module<rt::AudioMixer>();
    mixer.Reconfigure({.openDevice = false});
    mixer.StartCapture();
    // Twelve copies start together and stay in step, so the sum before limiting reaches 12 times
    // full scale.
    std::vector<float> square(kRate / 10);
    for (std::size_t i = 0; i < square.size(); ++i)
        square[i] = (i / 50) % 2 ? 1.0f : -1.0f;
    auto loud = rt::AudioClip::FromSamples("square", 1, kRate, square);
    for (int i = 0; i < 12; ++i)
        Playing(host, loud);
    for (int i = 0; i < 20; ++i)
        host.Frame(0.02f);
    const auto out = mixer.TakeCaptured();
    float peak = 0;
    for (float s : out)
        peak = std::max(peak, std::fabs(s));
    EXPECT_LE(peak, 1.0f);
    // Without a lower bound, a mixer that put out silence would pass.
    EXPECT_GT(peak, 0.8f) << "loud stays loud, it is only held in";
}

TEST(AudioMixerTest, LimiterPassesQuietSoundAndSilencesBadSamples) {
    rt::AudioLimiter limiter(kRate);
    float quiet[] = {0.5f, -0.5f, 0.8f, -0.8f};
    // The count is in stereo frames, so 2 covers all four values. Quiet samples must come back bit
    // for bit, hence the exact comparison.
    limiter.Process(quiet, 2);
    EXPECT_EQ(quiet[0], 0.5f);
    EXPECT_EQ(quiet[3], -0.8f);
    float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 40.0f,
                   -40.0f};
    // Bad values become silence, but a merely huge one is sound and is held within full scale. All
    // four share one call, so a NaN must not spoil the samples after it.
    limiter.Process(bad, 2);
    EXPECT_EQ(bad[0], 0.0f);
    EXPECT_EQ(bad[1], 0.0f);
    EXPECT_LE(std::fabs(bad[2]), 1.0f);
    EXPECT_LE(std::fabs(bad[3]), 1.0f);
}

TEST(AudioMixerTest, VoicesOverTheCapStayInPlaceSilently) {
    rt::Host host;
    auto& mixer = host.Module<rt::AudioMixer>();
    mixer.Reconfigure({.voices = 2, .openDevice = false});
    mixer.StartCapture();
    auto& a = Playing(host, audiotest::Level(0.1f));
    Playing(host, audiotest::Level(0.1f));
    auto& c = Playing(host, audiotest::Level(0.1f));
    host.Frame(0.02f);
    EXPECT_EQ(mixer.voicesPlaying(), 3);
    EXPECT_EQ(mixer.voicesHeard(), 2);
    // Two voices of 0.1 make 0.2; a third one heard would give 0.3.
    EXPECT_NEAR(mixer.TakeCaptured()[0], 0.2f, 1e-6f);
    EXPECT_NEAR(c.time(), 0.02f, 1e-6f) << "an unheard voice keeps its place";
    // Two sources are left for two voices, so the one that went unheard must now be heard for the
    // count to stay at 2.
    a.Stop();
    host.Frame(0.02f);
    EXPECT_EQ(mixer.voicesHeard(), 2);
}

TEST(AudioMixerTest, ReconfiguringKeepsSourcesPlaying) {
    rt::Host host;
    auto& mixer = host.Module<rt::AudioMixer>();
    mixer.Reconfigure({.openDevice = false});
    // Four seconds long, so the position checked below lies well before the loop point.
    auto& s = Playing(host, audiotest::Ramp(kRate * 4));
    for (int i = 0; i < 5; ++i)
        host.Frame(0.02f);
    mixer.Reconfigure({.bufferSize = 512, .sampleRate = 22050, .voices = 8, .openDevice = false});
    EXPECT_EQ(mixer.config().sampleRate, 22050);
    EXPECT_EQ(mixer.config().bufferSize, 512);
    EXPECT_TRUE(s.isPlaying());
    // Started after the change, so the first captured sample is the first one at the new rate. By
    // then five steps of 882 clip frames have gone by, and the new step gives 441 output frames.
    mixer.StartCapture();
    host.Frame(0.02f);
    const auto out = mixer.TakeCaptured();
    ASSERT_EQ(out.size(), 2u * 441);
    // A clip keeps its own pitch at the new rate: two clip frames per output frame.
    EXPECT_NEAR(out[0], audiotest::RampAt(5 * 882, kRate * 4), 1e-6f);
    // Index 2 is the left sample of the second output frame, two clip frames further on.
    EXPECT_NEAR(out[2], audiotest::RampAt(5 * 882 + 2, kRate * 4), 1e-6f);
    EXPECT_NEAR(s.time(), 0.12f, 1e-5f);
}

TEST(AudioMixerTest, OutputFallsBackToTheDummyDriverOrToNone) {
    rt::LogCapture log;
    rt::AudioOutput output;
    EXPECT_EQ(output.Open({.openDevice = false}), rt::AudioOutputMode::None);

    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied to a string because the pointer from getenv may not survive the setenv that follows.
    // After that, the pointer itself serves only to tell whether the variable was set.
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EQ(output.Open({}), rt::AudioOutputMode::Dummy);
    EXPECT_EQ(output.driver(), "dummy");
    EXPECT_TRUE(audiotest::LogHas(log, "using the dummy driver"));
    // The dummy device takes frames; a backed-up queue drops instead of growing.
    std::vector<float> second(2 * kRate, 0.0f);
    // Four seconds are handed over in one go, much faster than a device plays them, so the queue
    // must fill up and drop some.
    for (int i = 0; i < 4; ++i)
        output.Submit(second.data(), kRate);
    EXPECT_GT(output.stats().submitted, 0);
    EXPECT_GT(output.stats().dropped, 0);
    // Comes to 2048 + 11025 + 44100 = 57173 frames, against 176400 handed over.
    EXPECT_LE(output.queuedFrames(), 2 * 1024 + kRate / 4 + kRate);
    output.Close();
    // The variable belongs to the whole process, so later tests would see the change. The checks
    // above are EXPECTs, which carry on after a failure, so this restore is still reached.
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioMixerTest, ConfigurationOutOfRangeIsClampedWithAWarning) {
    rt::LogCapture log;
    // All three values are out of range, two too low and one too high, and the single warning must
    // give them before and after.
    const rt::AudioOutputConfig c =
        rt::AudioOutputConfig{.bufferSize = 3, .sampleRate = 900000, .voices = 0}.Sanitized();
    EXPECT_EQ(c.bufferSize, 64);
    EXPECT_EQ(c.sampleRate, 192000);
    EXPECT_EQ(c.voices, 1);
    EXPECT_TRUE(log.ContainsAt(rt::LogLevel::Warning,
                               "AudioOutput: configuration (buffer 3, 900000 Hz, 0 voices) "
                               "adjusted to (buffer 64, 192000 Hz, 1 voices)"));
}

TEST(AudioMixerTest, ReconfiguringToTheSameOutputKeepsTheOpenDevice) {
    rt::Host host;
    auto& mixer = host.Module<rt::AudioMixer>();
    if (mixer.output().mode() == rt::AudioOutputMode::None)
        GTEST_SKIP() << "no audio driver at all";
    Playing(host, audiotest::Level(0.1f));
    for (int i = 0; i < 5; ++i)
        host.Frame(0.02f);
    // The count of submitted frames shows whether the device was opened again, as it starts from 0
    // with a new one. It must be above 0 here, or the comparison below would prove nothing.
    const long submitted = mixer.output().stats().submitted;
    ASSERT_GT(submitted, 0);
    mixer.Reconfigure(mixer.config());
    EXPECT_EQ(mixer.output().stats().submitted, submitted) << "not re-opened: nothing queued is lost";
    // Just the buffer size is given; that one difference is enough to open the output anew.
    mixer.Reconfigure({.bufferSize = 512});
    EXPECT_EQ(mixer.config().bufferSize, 512);
    EXPECT_EQ(mixer.output().stats().submitted, 0) << "a new configuration re-opens it";
}

TEST(AudioMixerTest, ReadsWaitForTheBlockInFlight) {
    rt::Host host;
    auto& mixer = host.Module<rt::AudioMixer>();
    mixer.Reconfigure({.openDevice = false});
    mixer.StartCapture();
    auto& source = host.scene().CreateObject("s").AddComponent<rt::AudioSource>();
    for (int frame = 0; frame < 3; ++frame) {
        // Twelve one-shots of 0.05 make 0.6. They last 0.01 s, or 441 frames, so they end inside
        // the block of 882 and the next round starts from silence: frame 440 is the last with
        // sound, frame 441 the first without.
        for (int i = 0; i < 12; ++i) // enough voices to be handed to the mixing thread
            source.PlayOneShot(audiotest::Level(0.05f, 0.01f));
        host.Frame(0.02f);
        // Taking the capture also empties it, so each round sees one block and not a growing
        // stream.
        const auto out = mixer.TakeCaptured(); // at once: the block is still being mixed
        ASSERT_EQ(out.size(), 2u * 882) << frame;
        EXPECT_NEAR(out[0], 0.6f, 1e-5f);
        EXPECT_NEAR(out[2 * 440], 0.6f, 1e-5f) << "all twelve, to the clips' end";
        EXPECT_EQ(out[2 * 441], 0.0f);
    }
}

TEST(AudioMixerTest, TheHostStoppingWithABlockInFlightFinishesItAndLetsGoOfItsClips) {
    // Declared outside the inner scope, so it can still be asked once the host is gone. Being
    // weak, it does not keep the clip alive itself.
    std::weak_ptr<rt::AudioClip> watched;
    {
        rt::Host host;
        auto& mixer = host.Module<rt::AudioMixer>(); // with a device where there is one: the block goes out
        std::shared_ptr<rt::AudioClip> clip = audiotest::Ramp(kRate);
        watched = clip;
        auto& source = host.scene().CreateObject("s").AddComponent<rt::AudioSource>();
        for (int i = 0; i < 12; ++i) // enough voices to be handed to the mixing thread
            source.PlayOneShot(clip, 0.05f);
        // Gives up the test's own reference, so whatever still holds the clip at the end is on the
        // audio side.
        clip.reset();
        host.Frame(0.02f);
        EXPECT_EQ(mixer.voicesHeard(), 12);
        // The source goes right after the step, so the voices must finish their block without it.
        // The host itself stops at the closing brace.
        host.scene().DestroyImmediate(source.object());
    }
    EXPECT_TRUE(watched.expired());
}

using ClipPromise = std::promise<std::shared_ptr<rt::AudioClip>>;

TEST(AudioMixerTest, APendingClipThatArrivesLatePlaysFromItsStartAtItsVolume) {
    rt::Host host;
    auto& mixer = host.Module<rt::AudioMixer>();
    mixer.Reconfigure({.openDevice = false});
    ClipPromise made;
    auto& source = Playing(host, rt::AudioClip::Pending("ramp", made.get_future().share()), 0.5f);
    for (int i = 0; i < 3; ++i)
        host.Frame(0.02f);
    // Three steps pass with no samples to play: the source counts as playing, yet its position
    // must not move, or the start of the clip would be skipped.
    EXPECT_TRUE(source.isPlaying()) << "playing, waiting for its samples";
    EXPECT_EQ(source.time(), 0.0f);
    const std::size_t frames = kRate;
    made.set_value(audiotest::Ramp(frames));
    // Started after the clip has arrived, because a capture waits for pending clips and this same
    // thread has to supply this one.
    mixer.StartCapture();
    for (int i = 0; i < 3; ++i)
        host.Frame(0.02f);
    const auto out = mixer.TakeCaptured();
    ASSERT_EQ(out.size(), 3u * 882 * 2);
    EXPECT_LT(std::fabs(out[0]), 1e-6f) << "faded in from silence";
    // Index i is both the output frame and the clip frame, as the clip starts at its beginning
    // when the capture does. The first 882 frames are left out because the fade changes their
    // level.
    for (std::size_t i = 882; i < 3 * 882; ++i) // after the first block's fade
        ASSERT_FLOAT_EQ(out[2 * i], 0.5f * audiotest::RampAt(static_cast<double>(i), frames)) << i;
}

TEST(AudioMixerTest, ACaptureWaitsForAPendingClipAndHearsTheSameSamples) {
    auto capture = [](bool pending) {
        rt::Host host;
        auto& mixer = host.Module<rt::AudioMixer>();
        mixer.Reconfigure({.openDevice = false});
        mixer.StartCapture();
        ClipPromise made;
        std::thread maker;
        std::shared_ptr<rt::AudioClip> clip = audiotest::Ramp(kRate);
        if (pending) {
            // The thread has its own copy of the clip pointer, so replacing clip below does not
            // affect it. The promise is held by reference and must outlive the thread.
            maker = std::thread([&made, clip] {
                // Long enough that the first step will normally find the clip still pending.
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
                made.set_value(clip);
            });
            clip = rt::AudioClip::Pending("ramp", made.get_future().share());
        }
        Playing(host, clip, 0.7f);
        for (int i = 0; i < 5; ++i)
            host.Frame(0.02f);
        // Joined before the lambda ends: the thread uses the promise declared here, and destroying
        // a thread that is still joinable ends the program.
        if (maker.joinable())
            maker.join();
        return mixer.TakeCaptured();
    };
    const auto ready = capture(false);
    EXPECT_EQ(capture(true), ready);
    // Rules out two captures that match because both are silent.
    EXPECT_GT(ready.back(), 0.0f);
}

} // namespace
