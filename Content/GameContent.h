#pragma once
// Registers the game's sorting layers, templates, assets and scenes.

#include <string>

namespace game {

class GameContent final {
public:
    static void Register();
    // Starts generating every picture and sound on worker threads; play takes each
    // when it first needs it (made at once if not started yet).
    static void Preload(const std::string& firstScene);
};

} // namespace game
