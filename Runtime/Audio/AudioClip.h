#pragma once
// A sound held in memory as interleaved float PCM (1 or 2 channels). Clips are
// immutable once made and shared between sources with std::shared_ptr, so a clip
// stays alive while any voice still plays it.
#include <cstddef>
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
    // Reads a WAV file in any format SDL understands and converts it to float;
    // more than two channels are folded down to stereo. Null with an error logged
    // when the file is missing or unreadable.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path, std::string name = {});

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    std::size_t frames() const { return frameCount_; } // sample frames (one sample per channel)
    float length() const { return static_cast<float>(frameCount_) / static_cast<float>(sampleRate_); }
    const std::vector<float>& samples() const { return samples_; }
    // Sample of one channel at one frame; a mono clip answers for both channels.
    float Sample(std::size_t frame, int channel) const {
        return samples_[frame * static_cast<std::size_t>(channels_) + (channels_ == 2 ? channel : 0)];
    }

    AudioClip(std::string name, int channels, int sampleRate, std::vector<float> interleaved);

private:
    std::string name_;
    int channels_;
    int sampleRate_;
    std::size_t frameCount_;
    std::vector<float> samples_;
};

} // namespace rt
