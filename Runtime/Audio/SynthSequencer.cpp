#include "Runtime/Audio/SynthSequencer.h"

#include "Runtime/Audio/SynthMix.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/Threads.h"
#include "Runtime/Core/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <sstream>
#include <thread>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace rt {

std::optional<float> SynthSequencer::NoteFrequency(std::string_view note) {
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G')
        return std::nullopt;
    int semitone = kSemitone[note[0] - 'A'];
    std::size_t i = 1;
    if (note[i] == '#') {
        ++semitone;
        ++i;
    } else if (note[i] == 'b') {
        --semitone;
        ++i;
    }
    std::string_view octaveText = note.substr(i);
    if (octaveText.empty() || octaveText.size() > 2)
        return std::nullopt;
    int octave = 0;
    bool negative = false;
    std::size_t j = 0;
    if (octaveText[0] == '-') {
        negative = true;
        j = 1;
    }
    if (j >= octaveText.size())
        return std::nullopt;
    for (; j < octaveText.size(); ++j) {
        if (octaveText[j] < '0' || octaveText[j] > '9')
            return std::nullopt;
        octave = octave * 10 + (octaveText[j] - '0');
    }
    if (negative)
        octave = -octave;
    if (octave < -1 || octave > 9)
        return std::nullopt;
    const int midi = (octave + 1) * 12 + semitone;
    return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f);
}

int SynthSequencer::AddInstrument(SynthInstrument instrument) {
    instruments_.push_back(std::move(instrument));
    return static_cast<int>(instruments_.size()) - 1;
}

bool SynthSequencer::AddTrack(int instrument, std::string_view pattern, float volume) {
    if (instrument < 0 || instrument >= static_cast<int>(instruments_.size())) {
        Log::Error("SynthSequencer: no instrument {0} for the track '{1}'", instrument, pattern);
        return false;
    }
    const SynthInstrument& ins = instruments_[static_cast<std::size_t>(instrument)];
    Track track{instrument, volume, 0, {}};
    std::vector<std::size_t> sounding; // notes the next "-" extends
    std::istringstream in{std::string(pattern)};
    std::string token;
    while (in >> token) {
        if (token == "|")
            continue;
        const int step = track.steps++;
        if (token == "-") {
            for (std::size_t n : sounding)
                ++track.notes[n].length;
            continue;
        }
        sounding.clear();
        if (token == ".")
            continue;
        if (token == "x" || token == "X") {
            sounding.push_back(track.notes.size());
            track.notes.push_back({step, 1, ins.hitHz > 0 ? ins.hitHz : 440.0f, token == "X" ? 1.0f : 0.7f});
            continue;
        }
        std::string_view rest = token;
        while (!rest.empty()) {
            const std::size_t plus = rest.find('+');
            const std::string_view name = rest.substr(0, plus);
            const std::optional<float> hz = NoteFrequency(name);
            if (!hz) {
                Log::Error("SynthSequencer: bad token '{0}' at step {1} of the track '{2}'", token, step,
                           pattern);
                return false;
            }
            sounding.push_back(track.notes.size());
            track.notes.push_back({step, 1, *hz, 1.0f});
            rest = plus == std::string_view::npos ? std::string_view{} : rest.substr(plus + 1);
        }
    }
    tracks_.push_back(std::move(track));
    return true;
}

int SynthSequencer::steps() const {
    int n = 0;
    for (const Track& t : tracks_)
        n = std::max(n, t.steps);
    return n;
}

std::shared_ptr<AudioClip> SynthSequencer::RenderLoop(std::string name, int sampleRate) const {
    const int total = steps();
    if (total == 0) {
        Log::Error("SynthSequencer: '{0}' has no steps to render", name);
        return nullptr;
    }
    const float step = stepSeconds();
    const auto loopFrames =
        static_cast<std::size_t>(std::lround(loopSeconds() * static_cast<float>(sampleRate)));
    std::vector<float> stereo(loopFrames * 2, 0.0f);
    // Every track renders into a buffer of its own, so tracks can render side by side
    // and still be added in order: the same samples for any number of threads. The
    // notes' noise seeds run on across the tracks, so each track's first is counted first.
    struct Job {
        const Track* track;
        std::uint32_t seed;
        std::vector<float> mono;
    };
    std::vector<Job> jobs;
    std::uint32_t seed = 1;
    for (const Track& track : tracks_) {
        if (track.steps == 0)
            continue;
        jobs.push_back({&track, seed, {}});
        for (int repeat = 0; repeat * track.steps < total; ++repeat)
            for (const Note& note : track.notes)
                seed += repeat * track.steps + note.step < total ? 1u : 0u;
    }
    // The track's notes as tones, each with the frame it starts at.
    auto forEachTone = [&](const Job& job, auto&& use) {
        const Track& track = *job.track;
        const SynthInstrument& ins = instruments_[static_cast<std::size_t>(track.instrument)];
        std::uint32_t noteSeed = job.seed;
        for (int repeat = 0; repeat * track.steps < total; ++repeat) {
            for (const Note& note : track.notes) {
                const int at = repeat * track.steps + note.step;
                if (at >= total)
                    continue;
                if (WorkerPool::ShuttingDown()) // at exit nobody will hear it
                    return;
                SynthTone tone = ins.tone;
                tone.endHz = note.hz;
                tone.startHz = note.hz * std::exp2(ins.glideSemitones / 12.0f);
                tone.glideSeconds = ins.glideSeconds;
                tone.held = step * static_cast<float>(note.length);
                tone.volume *= note.velocity;
                tone.seed = ins.tone.seed + noteSeed++;
                use(tone, static_cast<std::size_t>(std::lround(at * step * static_cast<float>(sampleRate))));
            }
        }
    };
    auto render = [&](Job& job) {
        // The buffer is made long enough for the last notes' tails at once (they are
        // folded back in below): growing a long buffer would hold twice it for a moment.
        std::size_t frames = loopFrames;
        forEachTone(job, [&](const SynthTone& tone, std::size_t start) {
            frames = std::max(frames, start + static_cast<std::size_t>(
                                                  std::ceil(tone.length() * static_cast<float>(sampleRate))));
        });
        job.mono.assign(frames, 0.0f);
        forEachTone(job, [&](const SynthTone& tone, std::size_t start) {
            tone.RenderInto(job.mono, start, sampleRate);
        });
        SynthMix::FoldTail(job.mono, 1, loopFrames);
    };
    const int lanes =
        kHasThreads ? std::clamp(renderThreads, 1, std::max(1, static_cast<int>(jobs.size()))) : 1;
    if (lanes == 1) {
        // One lane: each track is added as soon as it is rendered, in the same order as
        // below, so the samples are the same while only one track's buffer is held.
        // One buffer goes from track to track: a page's heap keeps every size it grew to.
        std::vector<float> buffer;
        for (Job& job : jobs) {
            job.mono = std::move(buffer);
            render(job);
            if (WorkerPool::ShuttingDown())
                return nullptr;
            const SynthInstrument& ins = instruments_[static_cast<std::size_t>(job.track->instrument)];
            SynthMix::AddPanned(stereo, job.mono, ins.pan, job.track->volume);
            buffer = std::move(job.mono);
        }
        return Finish(std::move(name), std::move(stereo), step, sampleRate);
    }
    // The longest tracks start first, and each lane takes the next track left.
    std::vector<std::size_t> order(jobs.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    auto work = [&](const Job& job) {
        std::size_t held = 0;
        for (const Note& note : job.track->notes)
            held += static_cast<std::size_t>(note.length + 1);
        return held * static_cast<std::size_t>(total / job.track->steps + 1);
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return work(jobs[a]) > work(jobs[b]); });
    std::atomic<std::size_t> next{0};
    auto lane = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < order.size() && !WorkerPool::ShuttingDown();)
            render(jobs[order[i]]);
    };
    std::vector<std::thread> helpers;
    for (int l = 1; l < lanes; ++l)
        helpers.emplace_back([&lane] {
#ifdef __linux__
            // Behind the frame's threads: a track made in the background must not
            // slow the pictures a scene waits for (nice is per thread on Linux).
            setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
#endif
            lane();
        });
    lane();
    for (std::thread& t : helpers)
        t.join();
    if (WorkerPool::ShuttingDown())
        return nullptr;
    for (const Job& job : jobs) {
        const SynthInstrument& ins = instruments_[static_cast<std::size_t>(job.track->instrument)];
        SynthMix::AddPanned(stereo, job.mono, ins.pan, job.track->volume);
    }
    return Finish(std::move(name), std::move(stereo), step, sampleRate);
}

std::shared_ptr<AudioClip> SynthSequencer::Finish(std::string name, std::vector<float> stereo, float step,
                                                  int sampleRate) const {
    if (echoWet > 0)
        SynthMix::LoopEcho(stereo, sampleRate, echoSeconds > 0 ? echoSeconds : step * 3, echoFeedback,
                           echoWet);
    if (lowPassHz > 0)
        SynthMix::LoopLowPass(stereo, sampleRate, lowPassHz);
    SynthMix::Normalize(stereo, peak);
    return AudioClip::FromSamples(std::move(name), 2, sampleRate, std::move(stereo));
}

} // namespace rt
