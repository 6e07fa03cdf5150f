#pragma once
// Fades and gates a whole subtree of UI elements. Nested groups multiply their
// alpha. A group that blocks no pointer rays lets the pointer through to what lies
// behind; a non-interactable group still catches the pointer but no element under
// it reacts to it.
#include "Runtime/Core/Component.h"

namespace rt {

class SceneObject;

class CanvasGroup final : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Over the live groups on the object and all its ancestors.
    static float AlphaOf(const SceneObject& object);
    static bool InteractableAt(const SceneObject& object);
    static bool BlocksRaycastsAt(const SceneObject& object);
};

} // namespace rt
