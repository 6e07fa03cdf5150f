#pragma once
// The timed events, stored and compared as 32-bit integers; logs write the member name.
#include <cstdint>

namespace game {

enum class GameEventType : std::int32_t {
    None = 0,
    FishBlindBox = 1,
    Puzzle = 2,
    Mirror = 3,
    FishAcceleration = 4,
    InvertMovement = 5,
    Stutter = 6,
    BullyFishEvent = 7,
    EatMechanicInverted = 8,
    SpeedBoost = 9,
    MaterialLoss = 10,
};

const char* ToString(GameEventType type);

} // namespace game
