/*
 * Sets the display's alpha from the panel list on each pass; destroyed or unset panels count as
 * closed, and an empty list shows the display.
 */
#include "Script/Event/HideUnderPanels.h"

#include "Runtime/Core/SceneObject.h"
#include "Runtime/UI/CanvasGroup.h"

#include <algorithm>

namespace game {

void HideUnderPanels::Apply() {
    hiding = std::any_of(panels.begin(), panels.end(), [](const rt::Ref<rt::SceneObject>& p) {
        const rt::SceneObject* o = p.get();
        return o && o->activeInHierarchy();
    });
    if (rt::CanvasGroup* group = GetComponent<rt::CanvasGroup>())
        group->alpha = hiding ? 0.0f : 1.0f;
}

} // namespace game
