/*
 * Turns an event type into text for the logs: listed types answer from the switch, other values
 * ask EventCatalog for their row's type name.
 */
#include "Script/Shared/GameEventType.h"

#include "Script/Shared/EventCatalog.h"

namespace game {

// A catalogue name points into its effect's look, so the result holds only until that row is
// removed, replaced or renamed.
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
    // A type added beside the list, by its effect's row.
    if (const EventEffect* effect = EventCatalog::Instance().Find(type);
        effect && !effect->look.typeName.empty())
        return effect->look.typeName.c_str();
    // An unlisted value without a named row reads the same as None.
    return "None";
}

} // namespace game
