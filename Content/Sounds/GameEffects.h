#pragma once
// Recipes of the short sound effects (mono clips). Each call renders afresh;
// GameSounds keeps the results.
#include "Runtime/Audio/AudioClip.h"

#include <memory>

namespace game {

class GameEffects final {
public:
    static std::shared_ptr<rt::AudioClip> Eat();      // a bubbly gulp
    static std::shared_ptr<rt::AudioClip> Hit();      // a dull thump with grit
    static std::shared_ptr<rt::AudioClip> LevelUp();  // a rising arpeggio with a shimmer
    static std::shared_ptr<rt::AudioClip> GameOver(); // a slow, sinking phrase
    static std::shared_ptr<rt::AudioClip> Event();    // a two-bell call for attention
    static std::shared_ptr<rt::AudioClip> Error();    // two low buzzes
    static std::shared_ptr<rt::AudioClip> Success();  // a bright little fanfare
    static std::shared_ptr<rt::AudioClip> Shot();     // a falling zap
    static std::shared_ptr<rt::AudioClip> Teleport(); // a warbling upward sweep
    static std::shared_ptr<rt::AudioClip> Stutter();  // a broken, glitching blip train
    static std::shared_ptr<rt::AudioClip> Click();    // a soft tick for buttons
};

} // namespace game
