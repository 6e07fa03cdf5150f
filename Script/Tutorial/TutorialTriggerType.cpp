/*
 * Turns a trigger type into its enumerator's name; a value outside the enum, such as 7, yields
 * "Unknown".
 */
#include "Script/Tutorial/TutorialTriggerType.h"

namespace game {

const char* ToString(TutorialTriggerType type) {
    switch (type) {
    case TutorialTriggerType::TimeBased:
        return "TimeBased";
    case TutorialTriggerType::SatietyBased:
        return "SatietyBased";
    case TutorialTriggerType::EventTimeBased:
        return "EventTimeBased";
    }
    return "Unknown";
}

} // namespace game
