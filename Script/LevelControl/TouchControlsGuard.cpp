#include "Script/LevelControl/TouchControlsGuard.h"

#include "Runtime/Core/SceneObject.h"

namespace game {

void TouchControlsGuard::Apply() {
    bool covered = false;
    for (const auto& panel : panels)
        if (const rt::SceneObject* p = panel.get(); p && p->activeInHierarchy())
            covered = true;
    if (covered == blocking_)
        return;
    blocking_ = covered;
    // Disabling lets go of a held stick or button, and the pointer skips them.
    for (const auto& control : controls)
        if (rt::Component* c = control.get())
            c->SetEnabled(!covered);
}

} // namespace game
