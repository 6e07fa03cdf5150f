#pragma once
// A sound held in memory as interleaved PCM (1 or 2 channels), float or 16-bit
// (long music: half the memory, within 16-bit rounding of the float). Clips are
// immutable once made and shared between sources with std::shared_ptr, so a clip
// stays alive while any voice still plays it.
//
// A pending clip stands for samples still being made elsewhere (a long music track
// synthesised on a worker thread): it has its name at once and no frames until
// they arrive; a source playing it holds its place at the start in silence, so no
// frame ever waits for it.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class AudioClip final {
public:
    // Takes interleaved samples; null (with an error logged) for a bad channel count,
    // a bad rate or a sample count that is not a multiple of the channel count.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int channels, int sampleRate,
                                                  std::vector<float> interleaved);
    // As FromSamples, for samples rounded by ToSixteenBit (read back as s / 32768).
    static std::shared_ptr<AudioClip> FromSixteenBit(std::string name, int channels, int sampleRate,
                                                     std::vector<std::int16_t> interleaved);
    // Each sample × 32768, rounded to the nearest and held to [-32768, 32767].
    static std::vector<std::int16_t> ToSixteenBit(const std::vector<float>& samples);
    static constexpr float kSixteenBitStep = 1.0f / 32768.0f;
    // Reads a WAV file in any format SDL understands and converts it to float;
    // more than two channels are folded down to stereo. Null with an error logged
    // when the file is missing or unreadable.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path, std::string name = {});

    // The clip `made` will hold; its samples stay those of the clip that arrives.
    static std::shared_ptr<AudioClip> Pending(std::string name,
                                              std::shared_future<std::shared_ptr<AudioClip>> made);

    const std::string& name() const { return name_; }
    // A pending clip answers for its samples once they are here, and as empty before.
    int channels() const { return Body().channels_; }
    int sampleRate() const { return Body().sampleRate_; }
    std::size_t frames() const { return Body().frameCount_; } // sample frames (one sample per channel)
    float length() const {
        const AudioClip& b = Body();
        return static_cast<float>(b.frameCount_) / static_cast<float>(b.sampleRate_);
    }
    // One of these holds the samples, the other is empty.
    bool sixteenBit() const { return Body().sixteenBit_; }
    const std::vector<float>& samples() const { return Body().samples_; }
    const std::vector<std::int16_t>& samples16() const { return Body().samples16_; }
    // Memory the samples take.
    std::size_t bytes() const {
        const AudioClip& b = Body();
        return b.samples_.size() * sizeof(float) + b.samples16_.size() * sizeof(std::int16_t);
    }
    // Sample of one channel at one frame (below frames()); a mono clip answers for both channels.
    float Sample(std::size_t frame, int channel) const {
        const AudioClip& b = *body_.load(std::memory_order_acquire);
        const std::size_t at =
            frame * static_cast<std::size_t>(b.channels_) + (b.channels_ == 2 ? channel : 0);
        return b.sixteenBit_ ? static_cast<float>(b.samples16_[at]) * kSixteenBitStep : b.samples_[at];
    }

    // False while a pending clip's samples are still being made (never blocks).
    bool ready() const { return Resolve() != nullptr; }
    // Blocks until the samples are here: for callers that need the exact output.
    void WaitUntilReady() const;

    AudioClip(std::string name, int channels, int sampleRate, std::vector<float> interleaved);
    AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> interleaved);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

private:
    struct PendingTag {};
    AudioClip(PendingTag, std::string name, std::shared_future<std::shared_ptr<AudioClip>> made);

    // The clip holding the samples (this one, or the one that arrived), null while pending.
    const AudioClip* Resolve() const;
    const AudioClip& Body() const;

    std::string name_;
    int channels_;
    int sampleRate_;
    std::size_t frameCount_;
    std::vector<float> samples_;
    std::vector<std::int16_t> samples16_;
    bool sixteenBit_ = false;
    std::shared_future<std::shared_ptr<AudioClip>> made_;
    mutable std::atomic<const AudioClip*> body_{this};
};

} // namespace rt
