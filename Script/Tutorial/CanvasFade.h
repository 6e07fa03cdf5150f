#pragma once
// A tutorial panel's fade: a canvas group's alpha moves from one value to another
// over scaled seconds, a step a frame, and ends exactly on the target; a group
// that goes meanwhile is passed over. `then` runs once the fade is over.
#include "Runtime/Core/Handle.h"
#include "Runtime/Core/Routine.h"
#include "Runtime/UI/CanvasGroup.h"

#include <functional>

namespace game {

class CanvasFade final {
public:
    static rt::Routine Run(rt::Ref<rt::CanvasGroup> group, float from, float to, float seconds,
                           std::function<void()> then = {});
};

} // namespace game
