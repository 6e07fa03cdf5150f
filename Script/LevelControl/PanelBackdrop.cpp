/*
 * Enabling the panel activates the backdrop; nothing here deactivates it again.
 */
#include "Script/LevelControl/PanelBackdrop.h"

#include "Runtime/Core/SceneObject.h"

namespace game {

void PanelBackdrop::WhenEnabled() {
    if (rt::SceneObject* b = backdrop.get())
        b->SetActive(true);
}

} // namespace game
