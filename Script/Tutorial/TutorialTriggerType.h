#pragma once
// What makes a tutorial appear: seconds of play, a satiety level, or seconds after
// the first start of an event type. Stored as a 32-bit integer.
#include <cstdint>

namespace game {

enum class TutorialTriggerType : std::int32_t {
    TimeBased = 0,
    SatietyBased = 1,
    EventTimeBased = 2,
};

const char* ToString(TutorialTriggerType type);

} // namespace game
