// Cost of the audio work one frame adds: mixing a 50 fps frame (882 sample
// frames) with many voices playing, and generating the music tracks at start-up.
// MixOneFrame times a block from the hand-over to its delivery; its counters
// split that into what the frame's own thread pays (main_us: moving the voices on
// and handing them over) and the whole block (block_us: until mixed, limited and
// delivered on the mixing thread). GenerateMusic makes one track and counts the
// memory it holds and takes while being made.
#include "Content/Sounds/GameSounds.h"
#include "Runtime/Audio/AudioMixer.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Host.h"
#include "Runtime/Core/Log.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

void MixOneFrame(benchmark::State& state) {
    rt::Log::SetConsoleEnabled(false);
    rt::Host host;
    auto& mixer = host.Module<rt::AudioMixer>();
    mixer.Reconfigure({.voices = 256, .openDevice = false});
    auto music = game::GameSounds::Get("music_level");
    auto& bgm = host.scene().CreateObject("bgm").AddConfigured<rt::AudioSource>([&](rt::AudioSource& s) {
        s.loop = true;
        s.SetClip(music);
    });
    auto eat = game::GameSounds::Get("eat");
    auto& sfx = host.scene().CreateObject("sfx").AddComponent<rt::AudioSource>();
    for (int i = 1; i < state.range(0); ++i)
        sfx.PlayOneShot(eat, 0.5f);
    using Clock = std::chrono::steady_clock;
    double mainSeconds = 0, blockSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        mixer.MixFrames(882);
        const auto t1 = Clock::now();
        mixer.WaitForMix();
        const auto t2 = Clock::now();
        mainSeconds += std::chrono::duration<double>(t1 - t0).count();
        blockSeconds += std::chrono::duration<double>(t2 - t0).count();
        if (!sfx.isPlaying()) { // keep the voice count steady
            state.PauseTiming();
            for (int i = 1; i < state.range(0); ++i)
                sfx.PlayOneShot(eat, 0.5f);
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(bgm.time());
    state.counters["voices"] = static_cast<double>(state.range(0));
    const double blocks = static_cast<double>(state.iterations());
    state.counters["main_us"] = mainSeconds / blocks * 1e6;
    state.counters["block_us"] = blockSeconds / blocks * 1e6;
}
BENCHMARK(MixOneFrame)->Arg(1)->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond);

// A figure of /proc/self/status in MB (0 where there is none).
double StatusMB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::atof(line.c_str() + std::strlen(field)) / 1024.0;
    return 0;
}

// Counters: track_MB, the samples a finished track holds; making_MB, how far the
// process's resident memory rose above where it was while the track was made (the
// peak is reset before each, where Linux allows it).
void GenerateMusic(benchmark::State& state) {
    rt::Log::SetConsoleEnabled(false);
    double trackMB = 0, makingMB = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game::GameSounds::ClearCache();
        std::ofstream("/proc/self/clear_refs") << "5"; // resets the peak to the present
        const double before = StatusMB("VmRSS:");
        state.ResumeTiming();
        auto clip = game::GameSounds::Get("music_level");
        state.PauseTiming();
        trackMB = static_cast<double>(clip->bytes()) / (1024.0 * 1024.0);
        makingMB = std::max(makingMB, StatusMB("VmHWM:") - before);
        state.ResumeTiming();
    }
    state.counters["track_MB"] = trackMB;
    state.counters["making_MB"] = makingMB;
}
BENCHMARK(GenerateMusic)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
