#pragma once
// The game's physics layers by name. Which pairs meet is set once at start-up
// (GameContent): fish never meet fish, devices and hazards meet fish and the player.
namespace game::Layer {

inline constexpr int Player = 0;
inline constexpr int Fish = 1;
inline constexpr int Bullets = 2;
// Teleport blocks, currents, mirror panes, afterimages and the bully fish: they act on
// fish (which do not meet each other) and on the player.
inline constexpr int Devices = 3;
// The puzzle's gaps and boxes: they meet the player and one another, nothing else.
inline constexpr int Puzzle = 4;
// Walls that close a level's ends: they stop the player and nothing else.
inline constexpr int Walls = 5;

} // namespace game::Layer
