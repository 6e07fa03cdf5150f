#pragma once
// A red halo that swells around a torpedo launcher in the last moments before each
// volley of a run, so that a player learns to read every volley, not only the first
// one the launcher's own flash announces. Presentation only: it reads the launcher
// and changes nothing in it.
#include "Runtime/Core/Component.h"

namespace rt {
class SpriteRenderer;
}

namespace game {

class TorpedoLauncher;

class LauncherWarning final : public rt::Component {
public:
    rt::Ref<rt::SpriteRenderer> halo;
    float warnSeconds = 1; // before each volley
    float maxAlpha = 0.85f;

    bool IsWarning() const { return warning; }

protected:
    void OnStart() override;
    void EveryFrame() override;

private:
    rt::Ref<TorpedoLauncher> launcher;
    int seenCount = 0;
    double nextVolleyAt = -1; // game time of the next volley; < 0 when none is due
    bool warning = false;
};

} // namespace game
