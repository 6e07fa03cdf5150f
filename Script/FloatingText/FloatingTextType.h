/*
 * Names the text kinds by which style values are chosen.
 */
#pragma once
#include <cstdint>

namespace game {

enum class FloatingTextType : std::int32_t { Score = 0, Satiety = 1, Custom = 2 };

} // namespace game
