#include "Runtime/Audio/AudioClip.h"

#include "Runtime/Core/Log.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace rt {

// The frame count is read from the vector before it is moved away, which relies on frameCount_
// being declared ahead of samples_. Channels must not be zero; the factories check that first.
AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> interleaved)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate),
      frameCount_(interleaved.size() / static_cast<std::size_t>(channels)), samples_(std::move(interleaved)) {
}

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> interleaved)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate),
      frameCount_(interleaved.size() / static_cast<std::size_t>(channels)),
      samples16_(std::move(interleaved)), sixteenBit_(true) {}

// A null body_ marks the clip as unresolved. Until then, or if making it fails, it counts as an
// empty stereo clip at 44100 Hz.
AudioClip::AudioClip(PendingTag, std::string name, std::shared_future<std::shared_ptr<AudioClip>> made)
    : name_(std::move(name)), channels_(2), sampleRate_(44100), frameCount_(0), made_(std::move(made)),
      body_(nullptr) {}

std::shared_ptr<AudioClip> AudioClip::Pending(std::string name,
                                              std::shared_future<std::shared_ptr<AudioClip>> made) {
    return std::shared_ptr<AudioClip>(new AudioClip(PendingTag{}, std::move(name), std::move(made)));
}

// Never waits: it returns null while the future is not ready. The raw pointer stays valid because
// made_ keeps the finished clip alive. Threads that get here together store the same pointer, and
// the release and acquire pair lets a reader of body_ see what was written before the store.
const AudioClip* AudioClip::Resolve() const {
    if (const AudioClip* body = body_.load(std::memory_order_acquire))
        return body;
    if (!made_.valid() || made_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return nullptr;
    // A clip that failed to arrive plays as this empty one.
    const AudioClip* body = made_.get() ? made_.get().get() : this;
    body_.store(body, std::memory_order_release);
    return body;
}

const AudioClip& AudioClip::Body() const {
    const AudioClip* body = Resolve();
    return body ? *body : *this; // pending: no frames yet
}

// Blocks until the future has a result, then resolves at once so that the next Body call finds the
// clip.
void AudioClip::WaitUntilReady() const {
    if (!body_.load(std::memory_order_acquire) && made_.valid())
        made_.wait();
    Resolve();
}

namespace {

// The channel check must come first, since the last test divides by the count. Five samples in two
// channels are refused for their half frame, while zero samples pass and give an empty clip.
bool Fits(const std::string& name, int channels, int sampleRate, std::size_t samples) {
    if (channels != 1 && channels != 2) {
        Log::Error("AudioClip '{0}': {1} channels given, only 1 or 2 are supported", name, channels);
        return false;
    }
    if (sampleRate < 1000 || sampleRate > 384000) {
        Log::Error("AudioClip '{0}': sample rate {1} Hz is out of range", name, sampleRate);
        return false;
    }
    if (samples % static_cast<std::size_t>(channels) != 0) {
        Log::Error("AudioClip '{0}': {1} samples do not divide into {2} channels", name, samples, channels);
        return false;
    }
    return true;
}

} // namespace

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int channels, int sampleRate,
                                                  std::vector<float> interleaved) {
    if (!Fits(name, channels, sampleRate, interleaved.size()))
        return nullptr;
    return std::make_shared<AudioClip>(std::move(name), channels, sampleRate, std::move(interleaved));
}

std::shared_ptr<AudioClip> AudioClip::FromSixteenBit(std::string name, int channels, int sampleRate,
                                                     std::vector<std::int16_t> interleaved) {
    if (!Fits(name, channels, sampleRate, interleaved.size()))
        return nullptr;
    return std::make_shared<AudioClip>(std::move(name), channels, sampleRate, std::move(interleaved));
}

std::vector<std::int16_t> AudioClip::ToSixteenBit(const std::vector<float>& samples) {
    std::vector<std::int16_t> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // NaN and infinities become silence, as clamping would let a NaN through to the rounding.
        const float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
        // 0.5 becomes 16384 and -1 becomes -32768, but 1 would give 32768, one more than 16 bits
        // hold, hence the cap.
        out[i] = static_cast<std::int16_t>(std::min(std::lround(s * 32768.0f), 32767L));
    }
    return out;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path, std::string name) {
    if (name.empty())
        name = std::filesystem::path(path).stem().string();
    SDL_AudioSpec wavFormat;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &wavFormat, &data, &bytes)) {
        Log::Error("AudioClip: cannot read WAV '{0}': {1}", path, SDL_GetError());
        return nullptr;
    }
    // Mono stays mono and anything wider is mixed to two channels; the file's own sample rate is
    // kept.
    const int channels = wavFormat.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS,
                          static_cast<Uint8>(channels), wavFormat.freq) < 0) {
        Log::Error("AudioClip: cannot convert WAV '{0}': {1}", path, SDL_GetError());
        SDL_FreeWAV(data);
        return nullptr;
    }
    // SDL converts in place, so the buffer needs room for the largest stage: len_mult times the
    // input, for instance when 8-bit samples grow to four-byte floats.
    std::vector<Uint8> work(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(work.data(), data, bytes);
    SDL_FreeWAV(data);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        Log::Error("AudioClip: cannot convert WAV '{0}': {1}", path, SDL_GetError());
        return nullptr;
    }
    // After a conversion only len_cvt bytes are valid, not the whole buffer.
    const std::size_t outBytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : bytes;
    std::vector<float> samples(outBytes / sizeof(float));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    // Drops an incomplete last frame, which FromSamples would otherwise refuse: seven stereo
    // samples become six.
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
    return FromSamples(std::move(name), channels, wavFormat.freq, std::move(samples));
}

} // namespace rt
