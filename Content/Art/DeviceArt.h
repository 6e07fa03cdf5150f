#pragma once
// Generated pictures of the level devices: the portal, the torpedo launcher, the
// torpedo and the rock walls at the ends of a level. The portal and the launcher
// are drawn pale, so that the colours their components give them (cyan or grey,
// white or red) read at a glance.
#include "Runtime/Render/PixelImage.h"

namespace game::art {

rt::PixelImage DrawPortal(int size);                // a glowing ring around a spiral of light
rt::PixelImage DrawTorpedoLauncher(int size);       // an armoured hub with nozzles and a warning lamp
rt::PixelImage DrawTorpedo(int width, int height);  // a small torpedo pointing right, with a glowing tail
rt::PixelImage DrawRockWall(int width, int height); // a column of dark rock with coral crust

} // namespace game::art
