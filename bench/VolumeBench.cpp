// Cost of one slider drag event in the volume controls: the global volume, the
// audio manager and every control answer, and each writes the settings store and
// saves it to disk (a temporary file, flushed, renamed). A drag delivers one such
// event a frame; it must leave most of a 16 ms frame to the game.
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
        for (auto _ : state) {
            v = v > 0.9f ? 0.1f : v + 0.013f; // a new value every event, as a drag gives
            first->SetValue(v);
        }
    }
    rt::SettingsStore::Instance().CloseInMemory();
    std::filesystem::remove_all(folder);
    state.counters["controls"] = static_cast<double>(state.range(0));
}
BENCHMARK(SliderDrag)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace
BENCHMARK_MAIN();
