#pragma once
// The object templates of the level devices: "Portal", "TorpedoLauncher", "Torpedo",
// "BigFish" and the level's end wall "RockWall".
namespace game {

class DeviceTemplates final {
public:
    static void Register();
};

} // namespace game
