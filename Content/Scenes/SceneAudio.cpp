#include "Content/Scenes/SceneAudio.h"

#include "Content/Scenes/MenuSceneBase.h"
#include "Content/Sounds/GameSounds.h"
#include "Runtime/Core/Scene.h"
#include "Script/Audio/AudioManager.h"
#include "Script/Audio/GlobalVolumeManager.h"
#include "Script/Audio/MainSceneBGMFix.h"
#include "Script/Audio/MemoryOptimizer.h"

namespace game {

void SceneAudio::Add(rt::Scene& scene) {
    auto& audio = scene.CreateObject("AudioManager").AddComponent<AudioManager>();
    // Made when a scene of the list first needs it, not when a level is built.
    audio.crossSceneBGMMaker = [] { return GameSounds::Later(MenuSceneBase::kMusic); };
    audio.crossSceneBGMScenes = {"Menu", "MainScene", "LevelSelect"};
    scene.CreateObject("GlobalVolumeManager").AddComponent<GlobalVolumeManager>();
    auto& keepers = scene.CreateObject("AudioKeepers");
    keepers.AddComponent<MainSceneBGMFix>();
    keepers.AddComponent<MemoryOptimizer>();
}

} // namespace game
