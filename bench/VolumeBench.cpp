// Cost of one slider drag event in the volume controls, on the main thread: the
// global volume, the audio manager and every control answer, and each writes the
// settings store and asks for a save. The saves go to disk on the store's writer
// thread (a temporary file, flushed, renamed), those asked for during a write as
// one; `writes` is the share of events that cost the disk a write. A drag delivers
// one such event a frame; it must leave most of a 16 ms frame to the game.
#include "Runtime/Core/Host.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/UI/Slider.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/Audio/AudioManager.h"
#include "Script/Audio/GlobalVolumeManager.h"
#include "Script/Audio/VolumeControlUI.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

void SliderDrag(benchmark::State& state) {
    rt::Log::SetConsoleEnabled(false);
    const auto folder =
        std::filesystem::temp_directory_path() / ("fishgame-volume-bench-" + std::to_string(getpid()));
    rt::SettingsStore::Instance().Open(folder.string());
    {
        rt::Host host;
        auto& scene = host.scene();
        scene.CreateObject("AudioManager").AddComponent<game::AudioManager>();
        scene.CreateObject("GlobalVolumeManager").AddComponent<game::GlobalVolumeManager>();
        rt::Slider* first = nullptr;
        for (int i = 0; i < state.range(0); ++i) {
            auto& o = scene.CreateObject("Volume");
            auto& c = o.AddComponent<game::VolumeControlUI>();
            c.bgmVolumeSlider = &scene.CreateObject("Music", &o).AddComponent<rt::Slider>();
            c.sfxVolumeSlider = &scene.CreateObject("Effects", &o).AddComponent<rt::Slider>();
            c.bgmVolumeText = &scene.CreateObject("MusicText", &o).AddComponent<rt::TextLabel>();
            if (!first)
                first = c.bgmVolumeSlider.get();
        }
        for (int f = 0; f < 3; ++f)
            host.Frame(1.0f / 60);
        float v = 0.5f;
        rt::SettingsStore::Instance().Flush();
        const auto writesBefore = rt::SettingsStore::Instance().writes();
        for (auto _ : state) {
            v = v > 0.9f ? 0.1f : v + 0.013f; // a new value every event, as a drag gives
            first->SetValue(v);
        }
        rt::SettingsStore::Instance().Flush();
        state.counters["writes"] =
            static_cast<double>(rt::SettingsStore::Instance().writes() - writesBefore) /
            static_cast<double>(state.iterations());
    }
    rt::SettingsStore::Instance().CloseInMemory();
    std::filesystem::remove_all(folder);
    state.counters["controls"] = static_cast<double>(state.range(0));
}
BENCHMARK(SliderDrag)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace
BENCHMARK_MAIN();
