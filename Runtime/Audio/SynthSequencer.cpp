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
    // The length check above makes this index valid.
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
    // Semitones counted so that A4 is (4 + 1) * 12 + 9 = 69, the reference for 440 Hz. A flat may
    // step below its octave: Cb4 is 59, the same as B3.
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
    // Built locally and stored only once the whole pattern has parsed, so a bad token leaves the
    // sequencer as it was.
    Track track{instrument, volume, 0, {}};
    std::vector<std::size_t> sounding; // notes the next "-" extends
    std::istringstream in{std::string(pattern)};
    std::string token;
    while (in >> token) {
        if (token == "|")
            continue;
        // Every token but the bar line takes one step, and a chord takes one in all.
        const int step = track.steps++;
        if (token == "-") {
            for (std::size_t n : sounding)
                ++track.notes[n].length;
            continue;
        }
        // A rest clears this too, so a hold after a rest lengthens nothing: "C4 - . -" is four
        // steps with one note of length 2.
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
            // Chord notes share the step and all join the list, so a following "-" extends them
            // together.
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
    // Every note each track plays, in order: each track's notes add up in that order,
    // whichever piece of the loop is being made. The notes' noise seeds run on across
    // the tracks.
    struct Hit {
        std::size_t start;
        std::size_t end;
        SynthTone tone;
    };
    struct Part {
        const Track* track;
        std::vector<Hit> hits;
        std::size_t end = 0; // where its last note stops ringing
    };
    std::vector<Part> parts;
    std::uint32_t seed = 1;
    for (const Track& track : tracks_) {
        if (track.steps == 0)
            continue;
        const SynthInstrument& ins = instruments_[static_cast<std::size_t>(track.instrument)];
        Part part{&track, {}};
        for (int repeat = 0; repeat * track.steps < total; ++repeat) {
            for (const Note& note : track.notes) {
                const int at = repeat * track.steps + note.step;
                if (at >= total)
                    continue;
                SynthTone tone = ins.tone;
                tone.endHz = note.hz;
                tone.startHz = note.hz * std::exp2(ins.glideSemitones / 12.0f);
                tone.glideSeconds = ins.glideSeconds;
                tone.held = step * static_cast<float>(note.length);
                tone.volume *= note.velocity;
                tone.seed = ins.tone.seed + seed++;
                const auto start =
                    static_cast<std::size_t>(std::lround(at * step * static_cast<float>(sampleRate)));
                part.hits.push_back({start, start + tone.Frames(sampleRate), tone});
                part.end = std::max(part.end, part.hits.back().end);
            }
        }
        parts.push_back(std::move(part));
    }
    // The part's notes sounding in [from, from + frames) added into out.
    auto addHits = [sampleRate](const Part& part, std::size_t from, std::size_t frames, float* out) {
        const std::size_t to = from + frames;
        for (const Hit& hit : part.hits)
            if (hit.start < to && hit.end > from) {
                const std::size_t first = std::max(hit.start, from);
                hit.tone.RenderPart(out + (first - from), first - hit.start,
                                    std::min(hit.end, to) - hit.start, sampleRate);
            }
    };
    // The loop is made a piece at a time, each piece track by track, so only a piece
    // of each track is ever held: a whole track per part would be many times the
    // loop itself. Pieces are made side by side and the samples are the same for any
    // piece size or number of lanes.
    std::vector<float> stereo(loopFrames * 2, 0.0f);
    const std::size_t piece = std::max<std::size_t>(1, pieceFrames);
    const std::size_t pieces = (loopFrames + piece - 1) / piece;
    auto render = [&](std::size_t index, std::vector<float>& mono, std::vector<float>& wrapped) {
        const std::size_t from = index * piece;
        const std::size_t frames = std::min(loopFrames - from, piece);
        for (const Part& part : parts) {
            if (WorkerPool::ShuttingDown()) // at exit nobody will hear it
                return;
            mono.assign(frames, 0.0f);
            addHits(part, from, frames, mono.data());
            // What rings past the end sounds over the start, wrapping as often as it
            // reaches round (SynthMix::FoldTail, a piece at a time).
            for (std::size_t round = loopFrames; part.end > from + round; round += loopFrames) {
                wrapped.assign(frames, 0.0f);
                addHits(part, from + round, frames, wrapped.data());
                for (std::size_t i = 0; i < frames; ++i)
                    mono[i] += wrapped[i];
            }
            const SynthInstrument& ins = instruments_[static_cast<std::size_t>(part.track->instrument)];
            SynthMix::AddPanned(stereo.data() + 2 * from, mono.data(), frames, ins.pan, part.track->volume);
        }
    };
    std::atomic<std::size_t> next{0};
    auto lane = [&] {
        std::vector<float> mono, wrapped;
        for (std::size_t i; (i = next.fetch_add(1)) < pieces && !WorkerPool::ShuttingDown();)
            render(i, mono, wrapped);
    };
    // Without threads (the web build) the pieces are made one after another here.
    const int lanes =
        kHasThreads
            ? static_cast<int>(std::clamp<std::size_t>(static_cast<std::size_t>(std::max(1, renderThreads)),
                                                       1, std::max<std::size_t>(1, pieces)))
            : 1;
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
    if (echoWet > 0)
        SynthMix::LoopEcho(stereo, sampleRate, echoSeconds > 0 ? echoSeconds : step * 3, echoFeedback,
                           echoWet);
    if (lowPassHz > 0)
        SynthMix::LoopLowPass(stereo, sampleRate, lowPassHz);
    SynthMix::Normalize(stereo, peak);
    if (sixteenBit) {
        std::vector<std::int16_t> rounded = AudioClip::ToSixteenBit(stereo);
        stereo = {}; // before the clip is made: the two are never both held longer than this
        return AudioClip::FromSixteenBit(std::move(name), 2, sampleRate, std::move(rounded));
    }
    return AudioClip::FromSamples(std::move(name), 2, sampleRate, std::move(stereo));
}

} // namespace rt
