// The mixed stream for scripted commands, bit for bit, together with what game
// code reads back each frame (playing, time, voice counts). The figures were
// taken from the mixer as it ran on the main thread; mixing on a worker must give
// exactly the same stream and the same answers.
#include "AudioTestSupport.h"
#include "Runtime/Audio/AudioMixer.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

namespace {

using audiotest::kRate;

// FNV-1a over the bit patterns, so a single changed sample changes the digest.
class Digest final {
public:
    // Takes the bytes in order, XOR before multiply, with the product wrapping at 64 bits. Order
    // counts, so the same values added in another sequence give another digest.
    void Add(const void* data, std::size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < bytes; ++i)
            value_ = (value_ ^ p[i]) * 1099511628211ull;
    }
    // Hashes the value's own bytes, so its type matters as well: if a getter such as framesMixed()
    // returned a wider integer, the digests would change although the numbers did not. Types with
    // padding do not belong here, as their spare bytes are not fixed.
    template <class T> void Add(T v) { Add(&v, sizeof v); }
    std::uint64_t value() const { return value_; }

private:
    // The standard 64-bit FNV starting value; the multiplier above is the matching prime.
    std::uint64_t value_ = 14695981039346656037ull;
};

// The channels differ in level, wave and frequency, so swapping or merging them changes the
// stream.
std::shared_ptr<rt::AudioClip> Stereo(std::size_t frames, int rate) {
    std::vector<float> s(2 * frames);
    for (std::size_t i = 0; i < frames; ++i) {
        s[2 * i] = 0.4f * std::sin(static_cast<float>(i) * 0.05f);
        s[2 * i + 1] = 0.3f * std::cos(static_cast<float>(i) * 0.031f);
    }
    return rt::AudioClip::FromSamples("stereo", 2, rate, std::move(s));
}

// Starts with 50 frames at -0.9, then 50 at 0.9, and so on. Copies started together stay in step,
// so their peaks add up.
std::shared_ptr<rt::AudioClip> Square(std::size_t frames) {
    std::vector<float> s(frames);
    for (std::size_t i = 0; i < frames; ++i)
        s[i] = (i / 50) % 2 ? 0.9f : -0.9f;
    return rt::AudioClip::FromSamples("square", 1, kRate, std::move(s));
}

// The sources belong to the host's scene. The list keeps them in the order they were added, which
// is both the index the cases use and the order in which their state enters the digest.
struct Rig {
    rt::Host& host;
    std::vector<rt::AudioSource*> sources;
    rt::AudioMixer& mixer() { return host.Module<rt::AudioMixer>(); }
    // Starting on creation is turned off, so a source is silent until the case calls Play or
    // PlayOneShot.
    rt::AudioSource& Add(std::shared_ptr<rt::AudioClip> clip, bool loop, float volume = 1.0f) {
        auto& s = host.scene().CreateObject("s").AddConfigured<rt::AudioSource>([&](rt::AudioSource& a) {
            a.playOnCreation = false;
            a.loop = loop;
            a.SetVolume(volume);
            a.SetClip(std::move(clip));
        });
        sources.push_back(&s);
        return s;
    }
    rt::AudioSource& operator[](std::size_t i) { return *sources[i]; }
};

// One script of commands. Any change to its step, frame count, voices, clips or timing changes the
// expected digest too.
struct Case {
    const char* name;
    float step;
    int frames;
    int voices;
    std::function<void(Rig&)> setUp;
    std::function<void(Rig&, int frame)> beforeFrame; // frames count from 0
    std::uint64_t expected;
};

// A new host for each case, so no voice, limiter state or fraction of a frame is left over from
// the one before.
std::uint64_t Play(const Case& c, std::size_t& samples) {
    rt::Host host;
    Rig run{host, {}};
    run.mixer().Reconfigure({.voices = c.voices, .openDevice = false});
    // Started before setUp, so the capture has the stream from its first sample.
    run.mixer().StartCapture();
    c.setUp(run);
    Digest digest;
    for (int frame = 0; frame < c.frames; ++frame) {
        // Commands are given before the step and answers read after it. Moving either across
        // host.Frame would shift them by a frame and change the digests.
        c.beforeFrame(run, frame);
        host.Frame(c.step);
        for (rt::AudioSource* s : run.sources) {
            digest.Add(s->isPlaying());
            digest.Add(s->time());
        }
        digest.Add(run.mixer().voicesPlaying());
        digest.Add(run.mixer().voicesHeard());
        digest.Add(run.mixer().framesMixed());
    }
    // The samples go in last, after the answers of all frames. Their count is handed back for the
    // failure message, where it helps to tell a change of length from a change of values.
    const std::vector<float> heard = run.mixer().TakeCaptured();
    samples = heard.size();
    digest.Add(heard.data(), heard.size() * sizeof(float));
    return digest.value();
}

TEST(AudioMixStreamTest, TheSameCommandsMixTheSameStream) {
    const Case cases[] = {
        {"start", 1.0f / 60.0f, 8, 32,
         [](Rig& r) {
             r.Add(audiotest::Ramp(kRate), true);
             r.Add(Stereo(kRate / 2, kRate), true, 0.6f);
         },
         [](Rig& r, int f) {
             if (f == 1)
                 r[0].Play();
             if (f == 3)
                 r[1].Play();
         },
         860611423491027772ull},
        {"stop with a block in flight", 1.0f / 60.0f, 6, 32,
         [](Rig& r) {
             r.Add(audiotest::Ramp(kRate), true).Play();
             r.Add(Stereo(kRate, kRate), false).Play();
         },
         [](Rig& r, int f) {
             if (f == 2)
                 r[0].Stop();
             if (f == 4)
                 r[1].Stop();
         },
         9819610494427128388ull},
        {"volume and mute", 0.02f, 9, 32, [](Rig& r) { r.Add(audiotest::Ramp(kRate), true).Play(); },
         [](Rig& r, int f) {
             // The source is not stopped in between, so frame 6 raises the same sound from
             // silence.
             if (f == 2)
                 r[0].SetVolume(0.3f);
             if (f == 4)
                 r[0].SetVolume(0.0f);
             if (f == 6)
                 r[0].SetVolume(0.8f);
             if (f == 7)
                 r[0].mute = true;
         },
         4091575180271316448ull},
        {"pitch", 0.0173f, 10, 32,
         [](Rig& r) {
             // At 22050 Hz the clip moves half a frame per output frame, and a step of 0.0173 s
             // covers 762.93 output frames, so both the position in the clip and the block length
             // involve fractions.
             r.Add(Stereo(4000, 22050), true).Play();
             r.Add(audiotest::Ramp(30000), false);
         },
         [](Rig& r, int f) {
             if (f == 1) {
                 r[1].SetClip(rt::AudioClip::FromSamples("fast", 1, 48000, std::vector<float>(20000, 0.25f)));
                 // 0.0123 s at 48000 Hz is clip frame 590.4, a start between two samples. The ramp
                 // given in setUp is replaced without having been played.
                 r[1].SetTime(0.0123f);
                 r[1].Play();
             }
         },
         12068899892348158444ull},
        {"a clip ending mid-frame", 1.0f / 60.0f, 6, 32,
         [](Rig& r) {
             // A step mixes 735 frames, so the clip's 1000 run out 265 frames into the second
             // block.
             r.Add(audiotest::Ramp(1000), false).Play();
             r.Add(nullptr, false, 0.5f);
         },
         [](Rig& r, int f) {
             if (f == 0)
                 r[1].PlayOneShot(audiotest::Level(0.3f, 0.01f));
             if (f == 2) {
                 // Two one-shots on one source in the same frame, with different lengths and
                 // volumes, must sound side by side.
                 r[1].PlayOneShot(audiotest::Ramp(300));
                 r[1].PlayOneShot(audiotest::Level(0.2f, 0.05f), 0.5f);
             }
         },
         16058946323290212119ull},
        {"pause and resume", 0.02f, 7, 32,
         [](Rig& r) {
             // The source carries a looping clip and a one-shot together, so Pause and Resume meet
             // both kinds of voice.
             r.Add(audiotest::Ramp(kRate), true).Play();
             r[0].PlayOneShot(audiotest::Level(0.1f, 0.5f));
         },
         [](Rig& r, int f) {
             if (f == 2)
                 r[0].Pause();
             if (f == 4)
                 r[0].Resume();
         },
         10264081737988400956ull},
        {"over the voice cap", 0.02f, 5, 2,
         [](Rig& r) {
             // Three voices for a cap of two. Stopping the first leaves as many as the cap allows.
             for (int i = 0; i < 3; ++i)
                 r.Add(Stereo(3000, 22050), true, 0.3f).Play();
         },
         [](Rig& r, int f) {
             if (f == 2)
                 r[0].Stop();
         },
         1332527596058477062ull},
        {"reconfigured with a block in flight", 0.02f, 6, 32,
         [](Rig& r) { r.Add(Stereo(kRate, kRate), true).Play(); },
         [](Rig& r, int f) {
             // Halves the output rate, so a step goes from 882 frames to 441. The voice count is
             // not given here, so it takes its default, not the case's value.
             if (f == 3)
                 r.mixer().Reconfigure({.sampleRate = 22050, .openDevice = false});
         },
         16902189983724501074ull},
        {"limited", 0.02f, 12, 32,
         [](Rig& r) {
             // Six squares in step reach 6 × 0.9 = 5.4, far over full scale. From frame 6 a single
             // one is left at 0.9, so the digest also covers how the limiter lets go.
             for (int i = 0; i < 6; ++i)
                 r.Add(Square(kRate / 10), true).Play();
         },
         [](Rig& r, int f) {
             if (f == 6)
                 for (int i = 0; i < 5; ++i)
                     r[static_cast<std::size_t>(i)].Stop();
         },
         3273068099439615128ull},
        {"limiter let go and caught again", 0.02f, 14, 32,
         [](Rig& r) {
             // The steady 0.5 and the square peak at 1.4 together, while 0.5 alone is within
             // range. The square is off from frame 2 to frame 7 and from frame 10 on.
             r.Add(audiotest::Level(0.5f), true).Play();
             r.Add(Square(kRate / 10), true).Play();
         },
         [](Rig& r, int f) {
             if (f == 2 || f == 10)
                 r[1].Stop();
             if (f == 8)
                 r[1].Play();
         },
         9679364097630905579ull},
        {"bad samples", 0.02f, 4, 32,
         [](Rig& r) {
             // With 882 frames a block, the three bad samples fall in the first, second and third
             // block. The clip loops after 3000 frames, so the fourth block meets the NaN again.
             std::vector<float> s(3000, 0.25f);
             s[100] = std::numeric_limits<float>::quiet_NaN();
             s[1500] = std::numeric_limits<float>::infinity();
             s[2000] = -std::numeric_limits<float>::infinity();
             r.Add(rt::AudioClip::FromSamples("bad", 1, kRate, std::move(s)), true).Play();
         },
         [](Rig&, int) {}, 16935144798016474252ull},
        {"a crowd of effects", 1.0f / 60.0f, 10, 32,
         [](Rig& r) {
             r.Add(Stereo(kRate, kRate), true, 0.4f).Play();
             r.Add(nullptr, false, 0.8f);
         },
         [](Rig& r, int f) {
             // Lengths run from 400 to 3200 frames against 735 a block, so the one-shots end in
             // different blocks, and the longest of the first batch still sounds when the second
             // starts.
             if (f == 0 || f == 3)
                 for (int i = 0; i < 9; ++i)
                     r[1].PlayOneShot(audiotest::Ramp(static_cast<std::size_t>(400 + 350 * i)), 0.1f);
             if (f == 2)
                 r[0].SetVolume(0.9f);
             if (f == 5)
                 r[1].PlayOneShot(Stereo(900, 22050), 0.5f);
             // Cuts off what still sounds: the longest ramp of the second batch and the stereo
             // effect from frame 5, which lasts 1800 output frames.
             if (f == 7)
                 r[1].Stop();
         },
         11132398528824753055ull},
    };
    for (const Case& c : cases) {
        std::size_t samples = 0;
        const std::uint64_t digest = Play(c, samples);
        EXPECT_EQ(digest, c.expected) << c.name << " (" << samples << " samples)";
    }
}

} // namespace
