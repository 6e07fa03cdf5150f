#pragma once
// Generated pictures of the event effects and devices: the teleport block, the
// mirror pane, current streaks, the teleport ring and the hit spark.
#include "Content/Art/PixelImage.h"

namespace game::art {

PixelImage DrawTeleportBlock(int size);              // a violet crystal cube with a swirl
PixelImage DrawMirrorPane(int width, int height);    // a tall silver-framed glass pane
PixelImage DrawCurrentStreak(int width, int height); // a soft drifting line of water
PixelImage DrawTeleportRing(int size);               // a bright ring with sparks
PixelImage DrawHitSpark(int size);                   // a star-shaped burst

} // namespace game::art
