#pragma once
// Generated fish pictures. Every fish faces left in its unflipped picture.
#include "Runtime/Render/PixelImage.h"

namespace game::art {

enum class TailShape { Fork, Round, Fan };

struct FishLook {
    rt::Color body{0.9f, 0.5f, 0.1f};
    rt::Color belly{1, 0.9f, 0.7f};
    rt::Color fin{0.95f, 0.6f, 0.2f};
    rt::Color stripe{1, 1, 1};
    rt::Color outline{0.1f, 0.08f, 0.12f, 0.85f};
    int stripes = 0;         // vertical bands across the body
    int spots = 0;           // round markings
    float bodyHeight = 0.5f; // body height as a share of the picture height
    float bodyLength = 0.72f;
    TailShape tail = TailShape::Fork;
    float eyeScale = 1;
    bool teeth = false; // a predator's grin
    bool angryBrow = false;
    bool crown = false; // a tall spiky dorsal fin
    bool glow = false;  // a soft halo behind the fish
    rt::Color glowColor{1, 0.9f, 0.4f, 0.45f};
};

rt::PixelImage DrawFish(const FishLook& look, int width, int height);

// The looks of the game's fish kinds.
FishLook MinnowLook();  // level 1
FishLook TangLook();    // level 2
FishLook AngelLook();   // level 3
FishLook SnapperLook(); // level 4
FishLook SharkLook();
// The top of the food chain: a dark, heavy shark, bigger than any other fish.
FishLook GreatSharkLook();      // level 5
FishLook PlayerLook(int stage); // 0: default, 1: level 3, 2: level 4 and up
FishLook BullyLook();
FishLook BigFishLook();

} // namespace game::art
