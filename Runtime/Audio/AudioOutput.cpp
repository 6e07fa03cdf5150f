/*
 * Feeds interleaved stereo float frames to an SDL device through SDL's own queue and counts the
 * frames queued, dropped and padded. Open settles the configuration and the device; Submit,
 * WaitForRoom and Drain then steer by queuedFrames, the fill of that queue. Holding locks the
 * device so the queue grows without being played. Close undoes whatever part of Open succeeded, so
 * it also cleans up after a failed attempt.
 */
#include "Runtime/Audio/AudioOutput.h"

#include "Runtime/Core/Log.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <vector>

namespace rt {

namespace {
// Eight bytes, one float each for left and right: SDL measures its queue in bytes, the code here
// in frames.
constexpr int kFrameBytes = 2 * static_cast<int>(sizeof(float));
} // namespace

const char* ToString(AudioOutputMode mode) {
    switch (mode) {
    case AudioOutputMode::None:
        return "None";
    case AudioOutputMode::Dummy:
        return "Dummy";
    case AudioOutputMode::Device:
        return "Device";
    }
    return "?";
}

// The clamps keep bufferSize within the 16-bit samples field TryOpenDevice fills, and sampleRate
// above zero for Drain's division. A rate of 4000, say, becomes 8000.
AudioOutputConfig AudioOutputConfig::Sanitized() const {
    AudioOutputConfig c = *this;
    c.sampleRate = std::clamp(sampleRate, 8000, 192000);
    c.bufferSize = std::clamp(bufferSize, 64, 16384);
    c.voices = std::clamp(voices, 1, 256);
    if (c.sampleRate != sampleRate || c.bufferSize != bufferSize || c.voices != voices)
        Log::Warning(
            "AudioOutput: configuration (buffer {0}, {1} Hz, {2} voices) adjusted to (buffer {3}, {4} Hz, "
            "{5} voices)",
            bufferSize, sampleRate, voices, c.bufferSize, c.sampleRate, c.voices);
    return c;
}

AudioOutputMode AudioOutput::Open(const AudioOutputConfig& config) {
    Close();
    config_ = config.Sanitized();
    stats_ = {};
    if (!config_.openDevice)
        return mode_;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        subsystem_ = true;
        if (TryOpenDevice()) {
            // SDL may pick the dummy driver by itself, and paced() must be false then too.
            mode_ = driver_ == "dummy" ? AudioOutputMode::Dummy : AudioOutputMode::Device;
            Log::Info("AudioOutput: '{0}' at {1} Hz, buffer {2}", driver_, config_.sampleRate,
                      config_.bufferSize);
            if (holdsForSamples())
                Hold(); // until the mixer has queued enough to go on with
            return mode_;
        }
        SDL_AudioQuit(); // leaves the subsystem counted; Close quits it
    }
    Log::Warning("AudioOutput: no sound device ({0}); using the dummy driver", SDL_GetError());
    if (SDL_AudioInit("dummy") == 0) {
        // Close quits by one route only: with the subsystem already counted, SDL_QuitSubSystem
        // ends the dummy driver as well.
        driverDirect_ = !subsystem_;
        if (TryOpenDevice()) {
            mode_ = AudioOutputMode::Dummy;
            return mode_;
        }
    }
    Log::Warning("AudioOutput: the dummy driver failed too ({0}); running without sound", SDL_GetError());
    Close();
    return mode_;
}

bool AudioOutput::TryOpenDevice() {
    SDL_AudioSpec want{};
    want.freq = config_.sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(config_.bufferSize);
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the hardware takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0)
        return false;
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name ? name : "";
    // SDL opens a device paused, so this call starts playback, or keeps the pause asked for before
    // a re-open.
    SDL_PauseAudioDevice(device_, paused_ ? 1 : 0);
    return true;
}

void AudioOutput::SetPaused(bool paused) {
    paused_ = paused;
    if (device_ == 0)
        return;
    SDL_PauseAudioDevice(device_, paused ? 1 : 0);
    if (paused)
        SDL_ClearQueuedAudio(device_);
}

void AudioOutput::Close() {
    Release(); // the device's thread must run to end
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (subsystem_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    else if (driverDirect_)
        SDL_AudioQuit();
    subsystem_ = false;
    driverDirect_ = false;
    mode_ = AudioOutputMode::None;
    driver_.clear();
}

int AudioOutput::queuedFrames() const {
    return device_ != 0 ? static_cast<int>(SDL_GetQueuedAudioSize(device_) / kFrameBytes) : 0;
}

void AudioOutput::Hold() {
    // The flag keeps lock and unlock paired however often this is called. SDL's lock belongs to
    // the calling thread, which must also be the one to release it.
    if (device_ != 0 && !held_) {
        SDL_LockAudioDevice(device_);
        held_ = true;
    }
}

void AudioOutput::Release() {
    if (held_) {
        SDL_UnlockAudioDevice(device_);
        held_ = false;
    }
}

void AudioOutput::ReleaseOnceFed() {
    // A quarter second ahead, as a paced loop keeps it: a slow frame then finds
    // the device still busy, not starved and writing silence.
    if (held_ && queuedFrames() >= config_.sampleRate / 4)
        Release();
}

void AudioOutput::WaitForRoom(int frames) const {
    if (!paced())
        return;
    // With the defaults limit() is 2048 + 11025 = 13073, so room for 882 frames means a queue of
    // 12191 or less. The deadline ends the wait when the device takes nothing, as while paused.
    const Uint64 end = SDL_GetTicks64() + 2000;
    while (queuedFrames() + frames > limit() && SDL_GetTicks64() < end)
        SDL_Delay(1);
}

void AudioOutput::Drain() {
    Release();
    if (!paced())
        return;
    // 44100 frames queued at 44100 Hz give a deadline two seconds away.
    const Uint64 end = SDL_GetTicks64() + 1000 + 1000ull * queuedFrames() / config_.sampleRate;
    while (queuedFrames() > 0 && SDL_GetTicks64() < end)
        SDL_Delay(1);
}

void AudioOutput::Submit(const float* interleaved, int frames) {
    if (device_ == 0 || frames <= 0)
        return;
    const int target = 2 * config_.bufferSize;
    const int queued = queuedFrames();
    // Checked before adding, so the queue may pass the limit by one chunk; a chunk is dropped
    // whole.
    if (queued > limit()) {
        stats_.dropped += frames;
        return;
    }
    // A held device does not play on meanwhile: it needs no silence to go on with.
    if (queued < config_.bufferSize && !held_) {
        // With a buffer of 1024, 500 queued frames get 1548 of silence, which makes 2048 before
        // the chunk goes in behind them.
        const std::vector<float> silence(static_cast<std::size_t>(target - queued) * 2, 0.0f);
        SDL_QueueAudio(device_, silence.data(), static_cast<Uint32>(silence.size() * sizeof(float)));
        stats_.padded += target - queued;
    }
    SDL_QueueAudio(device_, interleaved, static_cast<Uint32>(frames * kFrameBytes));
    stats_.submitted += frames;
}

} // namespace rt
