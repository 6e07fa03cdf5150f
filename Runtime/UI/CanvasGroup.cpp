/*
 * Combines the canvas groups from an element's own object up to the top of its tree, walking
 * afresh on each call and skipping disabled groups. With no group the answers are 1, true and
 * true.
 */
#include "Runtime/UI/CanvasGroup.h"

#include "Runtime/Core/SceneObject.h"

namespace rt {

float CanvasGroup::AlphaOf(const SceneObject& object) {
    // Each alpha is clamped before multiplying: 0.5 under 0.5 gives 0.25.
    float a = 1;
    for (const SceneObject* o = &object; o; o = o->parent())
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (g->enabled())
                a *= Clamp01(g->alpha);
    return a;
}

bool CanvasGroup::InteractableAt(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable)
                return false;
    return true;
}

bool CanvasGroup::BlocksRaycastsAt(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->blocksRaycasts)
                return false;
    return true;
}

} // namespace rt
