#pragma once
// An ocean current as the stutter sees it: a component it switches off while the
// scene is frozen and back on after.
#include "Runtime/Core/Component.h"

namespace game {

class WaterCurrent : public rt::Component {};

} // namespace game
