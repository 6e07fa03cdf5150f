// One run of the game's settings for tests of two runs on one data folder: the
// game's own components write the store, as a level, a volume slider, the options
// and the level select do. Reads one command a line from stdin and answers each
// with "ok" once its saves are on disk (or "error: ..." for a line it does not know):
//   complete N        level N completed (LevelCompletionManager)
//   levels N M        levels N to M completed, one after another
//   drag V            the music slider dragged to V (VolumeControlUI, GlobalVolumeManager)
//   drags N           N drag events, the last at 1
//   option NAME 0|1   forgiving or sizecue (GameOptions)
//   reset             every key deleted (LevelButtonManager::ResetAllProgress)
// Usage: settings_peer DATA_DIR [--inline]   (--inline: every save written before it returns)
#include "Content/GameOptions.h"
#include "Runtime/Core/Host.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/UI/Slider.h"
#include "Script/Audio/AudioManager.h"
#include "Script/Audio/GlobalVolumeManager.h"
#include "Script/Audio/VolumeControlUI.h"
#include "Script/LevelControl/LevelButtonManager.h"
#include "Script/LevelControl/LevelCompletionManager.h"

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

namespace {

void Complete(rt::Scene& scene, int level) {
    auto& completion =
        scene.CreateObject("LevelCompletionManager").AddComponent<game::LevelCompletionManager>();
    completion.currentLevelNumber = level;
    completion.showDebugInfo = false;
    completion.CompleteLevel();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: settings_peer DATA_DIR [--inline]\n");
        return 2;
    }
    rt::Log::SetConsoleEnabled(false);
    auto& store = rt::SettingsStore::Instance();
    store.SetBackgroundWrites(!(argc > 2 && std::string(argv[2]) == "--inline"));
    store.Open(argv[1]);
    rt::Host host;
    auto& scene = host.scene();
    scene.CreateObject("AudioManager").AddComponent<game::AudioManager>();
    scene.CreateObject("GlobalVolumeManager").AddComponent<game::GlobalVolumeManager>();
    auto& controls = scene.CreateObject("Volume").AddComponent<game::VolumeControlUI>();
    auto& music = scene.CreateObject("Music", &controls.object()).AddComponent<rt::Slider>();
    controls.bgmVolumeSlider = &music;
    auto& buttons = scene.CreateObject("LevelButtonManager").AddComponent<game::LevelButtonManager>();
    buttons.showDebugInfo = false;
    for (int f = 0; f < 3; ++f) // the components start, and the volumes are loaded
        host.Frame(1.0f / 60);
    store.Flush();

    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command, name;
        float value = 0;
        int n = 0, m = 0;
        words >> command;
        if (command == "complete" && words >> n) {
            Complete(scene, n);
        } else if (command == "levels" && words >> n >> m) {
            for (int level = n; level <= m; ++level)
                Complete(scene, level);
        } else if (command == "drag" && words >> value) {
            music.SetValue(value);
        } else if (command == "drags" && words >> n) {
            for (int i = 1; i <= n; ++i)
                music.SetValue(static_cast<float>(i) / static_cast<float>(n));
        } else if (command == "option" && words >> name >> n && (name == "forgiving" || name == "sizecue")) {
            (name == "forgiving" ? game::GameOptions::SetForgiving : game::GameOptions::SetSizeCue)(n == 1);
        } else if (command == "reset") {
            buttons.ResetAllProgress();
        } else {
            std::cout << "error: " << line << std::endl;
            continue;
        }
        store.Flush();
        std::cout << "ok" << std::endl;
    }
    store.Flush();
    return 0;
}
