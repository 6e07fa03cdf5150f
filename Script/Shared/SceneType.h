#pragma once
// The kinds of scene, stored as their numbers.
#include <cstdint>

namespace game {

enum class SceneType : std::int32_t { Game = 0, Menu = 1, LevelSelect = 2, Other = 3 };

} // namespace game
