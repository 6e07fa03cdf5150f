#pragma once
// Generated pictures of the event effects and devices: the teleport block, the
// mirror pane, current streaks, the teleport ring and the hit spark.
#include "Runtime/Render/PixelImage.h"

namespace game::art {

rt::PixelImage DrawTeleportBlock(int size);              // a violet crystal cube with a swirl
rt::PixelImage DrawMirrorPane(int width, int height);    // a tall silver-framed glass pane
rt::PixelImage DrawCurrentStreak(int width, int height); // a soft drifting line of water
rt::PixelImage DrawTeleportRing(int size);               // a bright ring with sparks
rt::PixelImage DrawHitSpark(int size);                   // a star-shaped burst

} // namespace game::art
