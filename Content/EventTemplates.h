#pragma once
// The object templates of the event effects: the teleport block "方块", the bully
// fish, the player's afterimage, the teleport and hit bursts, the mirror pane.
namespace game {

class EventTemplates final {
public:
    static void Register();
};

} // namespace game
