#pragma once
// Attack, decay, sustain, release: the loudness of a note over time. The level is
// a pure function of time since the note began and how long it was held, which
// keeps offline rendering simple and repeatable.
namespace rt {

struct SynthEnvelope {
    float attack = 0.005f; // seconds from silence to full level
    float decay = 0.08f;   // seconds from full level down to sustain
    float sustain = 0.7f;  // level while held, 0..1
    float release = 0.1f;  // seconds from the level at release down to silence

    // Level at `time` seconds after the note began, held for `held` seconds.
    float Level(float time, float held) const;
    float Length(float held) const { return held + release; }
};

} // namespace rt
