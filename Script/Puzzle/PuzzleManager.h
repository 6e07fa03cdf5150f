#pragma once
// Runs the sliding-block puzzle event; while it runs the player cannot eat.
#include "Runtime/Core/Component.h"

#include <memory>

namespace rt {
class AudioClip;
class AudioSource;
} // namespace rt

namespace game {

class PuzzleManager final : public rt::Component {
public:
    std::shared_ptr<rt::AudioClip> successSound, errorSound;
    float successSoundVolume = 0.7f;
    float errorSoundVolume = 0.7f;
    int puzzleCount = 3;
    bool isPuzzleEventActive = false;

    void PlaySuccessSound();
    void PlayErrorSound();

protected:
    void OnStart() override;

private:
    rt::Ref<rt::AudioSource> audioSource;
};

} // namespace game
