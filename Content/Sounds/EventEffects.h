#pragma once
// Recipes of the effects of the player's fate, the events, the devices and the
// puzzle (mono clips). Each call renders afresh; GameSounds keeps the results.
#include "Runtime/Audio/AudioClip.h"

#include <memory>

namespace game {

class EventEffects final {
public:
    static std::shared_ptr<rt::AudioClip> LifeLost();       // a bump, then a sad falling wobble
    static std::shared_ptr<rt::AudioClip> Invincibility();  // a sparkling shimmer
    static std::shared_ptr<rt::AudioClip> Mirror();         // glassy chimes rising
    static std::shared_ptr<rt::AudioClip> BullyHit();       // a hollow bonk
    static std::shared_ptr<rt::AudioClip> BullyDefeat();    // bonk and a tumbling fall
    static std::shared_ptr<rt::AudioClip> TorpedoWarning(); // three urgent beeps
    static std::shared_ptr<rt::AudioClip> TorpedoLaunch();  // a bubbly whoosh
    static std::shared_ptr<rt::AudioClip> TorpedoBlast();   // a muffled underwater boom
    static std::shared_ptr<rt::AudioClip> PuzzleSuccess();  // a piece clicks home with a chime
    static std::shared_ptr<rt::AudioClip> PuzzleError();    // a soft wrong-note nudge
    static std::shared_ptr<rt::AudioClip> Button();         // a round pop for menu buttons
    static std::shared_ptr<rt::AudioClip> Portal();         // a swirling rise and fall
    static std::shared_ptr<rt::AudioClip> Swallow();        // a deep gulp going down
    static std::shared_ptr<rt::AudioClip> SpeedBoost();     // a rushing rise
    static std::shared_ptr<rt::AudioClip> Invert();         // a see-sawing warble
    static std::shared_ptr<rt::AudioClip> Acceleration();   // quickening ticks
    static std::shared_ptr<rt::AudioClip> BlindBox();       // a mysterious shuffle
    static std::shared_ptr<rt::AudioClip> MaterialLoss();   // tumbling blocks scattering
    static std::shared_ptr<rt::AudioClip> EatInverted();    // the eat gulp run backwards, upside down
    static std::shared_ptr<rt::AudioClip> AfterimageEat();  // a ghostly, echoing gulp
    static std::shared_ptr<rt::AudioClip> GapFill();        // a box settles into its gap
    static std::shared_ptr<rt::AudioClip> BullyEat();       // a big, greedy chomp
};

} // namespace game
