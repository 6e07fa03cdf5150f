#pragma once
// Registers the game's sorting layers, templates, assets, events and scenes.
#include "Content/LaunchOptions.h"

#include <string>

namespace game {

class GameContent final {
public:
    // Again with other options: the scenes built from then on take them.
    static void Register(const LaunchOptions& options = {});
    // Starts generating every picture and sound on worker threads; play takes each
    // when it first needs it (made at once if not started yet).
    static void Preload(const std::string& firstScene);
};

} // namespace game
