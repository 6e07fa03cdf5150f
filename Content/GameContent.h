#pragma once
// Registers the game's sorting layers, templates, assets and scenes.

namespace game {

class GameContent final {
public:
    static void Register();
    // Generates every picture and sound now (a loading step before play).
    static void Preload();
};

} // namespace game
