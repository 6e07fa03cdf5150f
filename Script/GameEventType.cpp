/*
 * Maps each event type to its member name for text output.
 */
#include "Script/GameEventType.h"

namespace game {

// The switch has no default branch, so compilers that check enum switches can warn when a new
// member lacks a name here. The results are string literals: they stay valid for the whole run and
// must not be freed.
const char* ToString(GameEventType type) {
    switch (type) {
    case GameEventType::None:
        return "None";
    case GameEventType::FishBlindBox:
        return "FishBlindBox";
    case GameEventType::Puzzle:
        return "Puzzle";
    case GameEventType::Mirror:
        return "Mirror";
    case GameEventType::FishAcceleration:
        return "FishAcceleration";
    case GameEventType::InvertMovement:
        return "InvertMovement";
    case GameEventType::Stutter:
        return "Stutter";
    case GameEventType::BullyFishEvent:
        return "BullyFishEvent";
    case GameEventType::EatMechanicInverted:
        return "EatMechanicInverted";
    case GameEventType::SpeedBoost:
        return "SpeedBoost";
    case GameEventType::MaterialLoss:
        return "MaterialLoss";
    }
    // Values outside the list are written as numbers by callers that need them.
    return "None";
}

} // namespace game
