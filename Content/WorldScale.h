#pragma once
// The size of the game's world. A fish picture is kWorldUnit world units tall at
// scale 1, so that the world-unit rules of the game (the blind-box disguise's
// height of 4.3 x the player's scale at levels 1 and 2, fish leaving beyond
// |x| = 35, the fish-escape range 3L + 1) fit what is drawn. Content lengths
// and speeds are written as multiples of it.

namespace game {

inline constexpr float kWorldUnit = 4.3f;
// Speeds are multiples of this: a level's view is about 41 units wide, so fish and
// player cross it in a few seconds.
inline constexpr float kSpeedUnit = 2.3f;

} // namespace game
