#pragma once
// A play cursor over one clip: where it is, and how to add its next output frames
// into a stereo mix. Clips of any rate are read at clip rate / output rate frames
// per output frame with linear interpolation, so a clip plays at its own pitch
// whatever the output rate. A pending clip holds the voice at its start, silent,
// until its samples arrive.
//
// A voice is a small value: the mixer hands a copy to its mixing thread to Render
// while the original moves on with Step, which ends up exactly where Render does.
#include "Runtime/Audio/AudioClip.h"

#include <cstddef>
#include <memory>

namespace rt {

class AudioVoice final {
public:
    void Start(std::shared_ptr<AudioClip> clip, float gain);
    void Clear();

    bool active() const { return clip_ != nullptr; }
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    double position() const { return position_; } // in clip frames
    void SetPosition(double frames);

    // Adds `frames` interleaved stereo frames into out, the gain moving smoothly
    // from the last block's gain to `gain` so volume changes do not click (a
    // voice's first block has no last one: it starts at `gain`, so a volume set
    // between Start and the first mix is the one heard from the first sample). False
    // when a clip that does not loop has ended (the voice is then cleared).
    bool Render(float* out, int frames, int outputRate, float gain, bool loop);
    // Ends where Render ends, with the same result, without reading a sample.
    bool Step(int frames, int outputRate, float gain, bool loop);
    // Moves on in one sum, without sound (a voice over the audible cap).
    bool Advance(int frames, int outputRate, bool loop);

    // Settles whether the samples are here (a clip that arrived late starts over
    // from its start); true when Render would now add sound at this gain.
    bool Audible(float gain);

private:
    bool Arrived();           // the clip's samples are here
    bool Playable();          // false (and cleared) when there is nothing left to play
    void StartAt(float gain); // the first block glides from nothing: it starts at its gain
    // Render's sums over float or 16-bit samples.
    template <class T>
    bool MixBlock(const T* data, int channels, std::size_t count, double step, float* out, int frames,
                  float gainStep, bool silent, bool loop);

    std::shared_ptr<AudioClip> clip_;
    double position_ = 0;
    float lastGain_ = 0;
    bool waited_ = false; // a mix went by before the samples arrived
    bool fresh_ = false;  // not mixed since Start
};

} // namespace rt
