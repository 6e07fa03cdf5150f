#include "Script/Puzzle/PuzzleManager.h"

#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Log.h"

namespace game {

void PuzzleManager::OnStart() {
    audioSource = GetComponent<rt::AudioSource>();
    if (!audioSource)
        audioSource = &object().AddComponent<rt::AudioSource>();
}

void PuzzleManager::PlaySuccessSound() {
    if (successSound && audioSource) {
        audioSource->PlayOneShot(successSound, successSoundVolume);
        rt::Log::Info("PuzzleManager: 播放成功音效");
    }
}

void PuzzleManager::PlayErrorSound() {
    if (errorSound && audioSource) {
        audioSource->PlayOneShot(errorSound, errorSoundVolume);
        rt::Log::Info("PuzzleManager: 播放错误音效");
    }
}

} // namespace game
