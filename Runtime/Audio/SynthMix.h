#pragma once
// Helpers for putting generated sounds together: summing buffers, panning,
// levels, edge fades, and the two steps that make a loop seamless (folding the
// tail that rings past the end back onto the start, and effects that run round
// the loop so their state at the start is the state at the end).
#include <cstddef>
#include <vector>

namespace rt {

class SynthMix final {
public:
    // dst[at + i] += src[i] * gain, growing dst when needed (same channel layout).
    static void Add(std::vector<float>& dst, const std::vector<float>& src, std::size_t at,
                    float gain = 1.0f);
    // Mono into interleaved stereo with an equal-power pan in [-1, 1].
    static void AddPanned(std::vector<float>& stereo, const std::vector<float>& mono, float pan,
                          float gain = 1.0f);
    static void AddPanned(float* stereo, const float* mono, std::size_t frames, float pan, float gain);
    static float Peak(const std::vector<float>& samples);
    // Scales so the loudest sample is `peak` (silence stays silent).
    static void Normalize(std::vector<float>& samples, float peak);
    // Short linear fades at the ends, so a one-shot starts and stops without a click.
    static void FadeEdges(std::vector<float>& samples, int channels, std::size_t inFrames,
                          std::size_t outFrames);
    // Adds everything past loopFrames onto the start (wrapping as often as needed)
    // and cuts the buffer to exactly loopFrames.
    static void FoldTail(std::vector<float>& samples, int channels, std::size_t loopFrames);
    // A ping-pong echo on an interleaved stereo loop, run round the loop twice so
    // the echoes of the end sound over the start.
    static void LoopEcho(std::vector<float>& stereo, int sampleRate, float delaySeconds, float feedback,
                         float wet);
    // A one-pole low-pass on an interleaved stereo loop, also run round twice.
    static void LoopLowPass(std::vector<float>& stereo, int sampleRate, float cutoffHz);
};

} // namespace rt
