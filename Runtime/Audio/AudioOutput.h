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

    struct Stats {
        long submitted = 0; // frames queued
        long dropped = 0;   // frames skipped because the queue was full
        long padded = 0;    // frames of silence added to a starved queue
    };
    const Stats& stats() const { return stats_; }

private:
    bool TryOpenDevice();

    AudioOutputConfig config_;
    AudioOutputMode mode_ = AudioOutputMode::None;
    std::string driver_;
    SDL_AudioDeviceID device_ = 0;
    bool subsystem_ = false;    // SDL_InitSubSystem succeeded
    bool driverDirect_ = false; // the dummy driver was started by hand
    bool paused_ = false;
    Stats stats_;
};

} // namespace rt
