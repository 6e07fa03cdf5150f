#pragma once
// When a tutorial appears. Plain data: only the field that belongs to the trigger
// type is read.
#include "Script/Shared/GameEventType.h"
#include "Script/Tutorial/TutorialTriggerType.h"

namespace game {

struct TutorialTriggerCondition {
    TutorialTriggerType triggerType = TutorialTriggerType::TimeBased;
    float triggerTime = 10;    // TimeBased: game seconds since the tutorial manager started
    float triggerSatiety = 50; // SatietyBased: the HUD's current satiety to reach
    GameEventType triggerEventType = GameEventType::EatMechanicInverted; // EventTimeBased
    float triggerEventDuration = 5; // EventTimeBased: game seconds after that event first started
};

} // namespace game
