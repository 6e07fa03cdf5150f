#pragma once
// The record of one triggered event.
#include "Script/Shared/GameEventType.h"

#include <string>

namespace game {

struct GameEvent {
    int id = 0;
    std::string displayName;
    float durationSeconds = 0; // negative: runs until it completes by itself
    GameEventType type = GameEventType::None;
};

} // namespace game
