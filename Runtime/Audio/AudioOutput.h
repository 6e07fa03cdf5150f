#pragma once
// The sound device behind the mixer. The mixer pushes finished stereo float
// frames here once a frame, from whichever thread mixed them, and never while it
// re-opens the device; nothing is mixed on SDL's audio thread. Opening tries
// the system's sound device, then SDL's "dummy" driver, then runs with no device
// at all (mixing still happens, so captures and source positions behave the same).
#include <SDL2/SDL_audio.h>

#include <string>

namespace rt {

struct AudioOutputConfig {
    int bufferSize = 1024;  // device buffer in sample frames
    int sampleRate = 44100; // output rate in Hz
    int voices = 32;        // voices heard at once; more keep their place silently
    bool openDevice = true; // false: mix without any device (tools, tests)

    // The same configuration with every value in its supported range.
    AudioOutputConfig Sanitized() const;
    bool operator==(const AudioOutputConfig&) const = default;
};

enum class AudioOutputMode { None, Dummy, Device };
const char* ToString(AudioOutputMode mode);

class AudioOutput final {
public:
    AudioOutput() = default;
    ~AudioOutput() { Close(); }
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Closes any open device first. The returned mode is also kept in mode().
    AudioOutputMode Open(const AudioOutputConfig& config);
    void Close();

    AudioOutputMode mode() const { return mode_; }
    const std::string& driver() const { return driver_; }
    const AudioOutputConfig& config() const { return config_; }

    // Queues interleaved stereo frames. The device queue is kept between one and
    // a quarter second past two buffers: a chunk that would back it up further
    // is dropped, and a starved queue is first topped up with silence.
    void Submit(const float* interleaved, int frames);
    int queuedFrames() const;
    // Silences the device (what is queued is dropped) until unpaused; kept across Open.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    // A device that takes the sound at its own pace, in real time (a sound card,
    // SDL's disk driver), unlike the dummy driver or no device at all.
    bool paced() const { return mode_ == AudioOutputMode::Device; }
    // For a loop that runs faster than real time: waits until the queue can take
    // this many more frames without dropping any (at most two seconds; at once
    // when the output is not paced).
    void WaitForRoom(int frames) const;
    // Waits until the device has played all that is queued (as long as that
    // takes, and a second more at most; a held device is let go first): closing
    // the device drops the queue.
    void Drain();

    // SDL's disk driver writes silence in real time whenever its queue is empty,
    // even while paused. Held (its audio thread locked out) from opening until a
    // quarter second is queued and while the mixer waits for a clip's samples, it
    // writes the stream as it was mixed, without gaps.
    bool holdsForSamples() const { return driver_ == "disk"; }
    bool held() const { return held_; }

    struct Stats {
        long submitted = 0; // frames queued
        long dropped = 0;   // frames skipped because the queue was full
        long padded = 0;    // frames of silence added to a starved queue
    };
    const Stats& stats() const { return stats_; }

private:
    friend class AudioMixer; // holds and lets go, on the main thread, while no block is in flight

    bool TryOpenDevice();
    void Hold();
    void Release();
    void ReleaseOnceFed(); // once a quarter second is queued
    int limit() const { return 2 * config_.bufferSize + config_.sampleRate / 4; }

    AudioOutputConfig config_;
    AudioOutputMode mode_ = AudioOutputMode::None;
    std::string driver_;
    SDL_AudioDeviceID device_ = 0;
    bool subsystem_ = false;    // SDL_InitSubSystem succeeded
    bool driverDirect_ = false; // the dummy driver was started by hand
    bool paused_ = false;
    bool held_ = false;
    Stats stats_;
};

} // namespace rt
