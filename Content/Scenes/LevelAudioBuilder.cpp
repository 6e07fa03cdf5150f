#include "Content/Scenes/LevelAudioBuilder.h"

#include "Content/Scenes/SceneAudio.h"
#include "Content/Sounds/GameSounds.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Scene.h"

namespace game {

void LevelAudioBuilder::Build(LevelContext& level) {
    SceneAudio::Add(level.scene);
    // The level's own track; the audio manager scales it by the music volume.
    auto& music = level.scene.CreateObject("BGM Source");
    music.SetTag("BGM");
    auto& source = music.AddComponent<rt::AudioSource>();
    source.SetClip(GameSounds::Later(level.plan.audio.music)); // plays once made
    source.loop = true;
    source.SetVolume(level.plan.audio.musicVolume);
}

} // namespace game
