#pragma once
// One frame's mixing as the main thread hands it over: copies of the voices heard,
// as they stood before the frame moved them on, each with its gain and loop. The
// mixing thread renders them in this order, so every sum is made as before.
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioVoice.h"

#include <memory>
#include <vector>

namespace rt {

struct AudioBlock {
    struct Voice {
        AudioVoice voice;
        // The main thread lets go of the clip when it has waited for the block, so
        // when a clip is free to unload never depends on the mixing thread's timing.
        std::shared_ptr<AudioClip> hold;
        float gain = 0;
        bool loop = false;
    };
    std::vector<Voice> voices;
    int frames = 0;
    int sampleRate = 0;
    bool capture = false; // keep the block in the capture
};

} // namespace rt
