#include "Script/LevelControl/ClockText.h"

#include "Runtime/Core/Format.h"

#include <algorithm>
#include <cmath>

namespace game {

std::string ClockText::Of(float seconds) {
    // A stored time may be anything: kept to what an int holds (and NaN to 0).
    const float bounded = std::isnan(seconds) ? 0.0f : std::clamp(seconds, 0.0f, 1e8f);
    const int s = static_cast<int>(std::floor(bounded));
    return rt::Format("{0:00}:{1:00}", s / 60, s % 60);
}

} // namespace game
