// Cost of the audio work one frame adds: mixing a 50 fps frame (882 sample
// frames) with many voices playing, and generating the music tracks at start-up.
// MixOneFrame times a block from the hand-over to its delivery; its counters
// split that into what the frame's own thread pays (main_us: moving the voices on
// and handing them over) and the whole block (block_us: until mixed, limited and
// delivered on the mixing thread).
#include "Content/Sounds/GameSounds.h"
#include "Runtime/Audio/AudioMixer.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Host.h"
#include "Runtime/Core/Log.h"

#include <benchmark/benchmark.h>

#include <chrono>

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

void GenerateMusic(benchmark::State& state) {
    rt::Log::SetConsoleEnabled(false);
    for (auto _ : state) {
        game::GameSounds::ClearCache();
        benchmark::DoNotOptimize(game::GameSounds::Get("music_level"));
    }
}
BENCHMARK(GenerateMusic)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
