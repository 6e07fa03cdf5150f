#pragma once
// Places a level's event effects: the managers of the mirror, material-loss and
// stutter events, the mirror panes, the bully-fish template and the ocean currents.
namespace game {

struct LevelContext;

class EventEffectsBuilder final {
public:
    // After the level's systems: wires their event manager.
    static void Build(LevelContext& level);
};

} // namespace game
