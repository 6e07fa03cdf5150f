/*
 * Blends alpha linearly by elapsed time, looking the group up again at each step.
 */
#include "Script/Tutorial/CanvasFade.h"

#include "Runtime/Core/Time.h"

#include <algorithm>

namespace game {

rt::Routine CanvasFade::Run(rt::Ref<rt::CanvasGroup> group, float from, float to, float seconds,
                            std::function<void()> then) {
    float elapsed = 0;
    // Zero or negative seconds skip the loop, so the division never meets zero and alpha goes
    // straight to the target.
    while (elapsed < seconds) {
        elapsed += rt::Time::deltaTime();
        const float t = std::clamp(elapsed / seconds, 0.0f, 1.0f);
        if (auto* g = group.get())
            g->alpha = from * (1 - t) + to * t;
        co_await rt::NextFrame();
    }
    if (auto* g = group.get())
        g->alpha = to;
    if (then)
        then();
}

} // namespace game
