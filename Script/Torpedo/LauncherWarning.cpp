#include "Script/Torpedo/LauncherWarning.h"

#include "Runtime/Core/Time.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "Script/Torpedo/TorpedoLauncher.h"

#include <algorithm>
#include <cmath>

namespace game {

void LauncherWarning::OnStart() {
    launcher = GetComponent<TorpedoLauncher>();
    if (auto* l = launcher.get(); l && l->autoLaunch)
        nextVolleyAt = rt::Time::time() + l->launchTime;
}

void LauncherWarning::EveryFrame() {
    TorpedoLauncher* l = launcher.get();
    rt::SpriteRenderer* sr = halo.get();
    if (!l || !sr)
        return;
    const double now = rt::Time::time();
    if (l->launchCount() != seenCount) {
        // A volley left: the next one follows an interval later while the run lasts.
        seenCount = l->launchCount();
        nextVolleyAt = seenCount < l->maxLaunchCount ? now + l->launchInterval : -1;
    }
    const double left = nextVolleyAt - now;
    warning = nextVolleyAt >= 0 && left <= warnSeconds && left > -0.2;
    float alpha = 0;
    float scale = 1;
    if (warning) {
        const float u = 1 - static_cast<float>(std::clamp(left / warnSeconds, 0.0, 1.0));
        // Pulses faster as the volley nears; the halo swells towards the firing ring.
        alpha = maxAlpha * (0.5f + 0.5f * std::sin(static_cast<float>(now) * (10 + 14 * u)));
        scale = 0.8f + 0.6f * u;
    }
    rt::Color c = sr->color;
    c.a = alpha;
    sr->color = c;
    sr->transform().SetLocalScale({scale, scale, 1});
}

} // namespace game
