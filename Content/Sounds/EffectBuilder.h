#pragma once
// Puts a short mono effect together from tones placed in time, then levels it
// and fades its ends so it starts and stops without a click.
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/SynthTone.h"

#include <memory>
#include <vector>

namespace game {

class EffectBuilder final {
public:
    EffectBuilder& Add(const rt::SynthTone& tone, float atSeconds);
    // A struck bell: a sine with a few inharmonic partials that die away faster.
    EffectBuilder& Bell(float hz, float atSeconds, float volume, float ring);
    std::shared_ptr<rt::AudioClip> Finish(const char* name, float peak);

    static rt::SynthTone Tone(rt::Waveform wave, float startHz, float endHz, float held,
                              rt::SynthEnvelope env, float volume);
    static float Hz(const char* note); // "A4" is 440

private:
    std::vector<float> mono_;
};

} // namespace game
