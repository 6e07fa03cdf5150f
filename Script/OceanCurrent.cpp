/*
 * Keeps a list of the fish inside the trigger area and gives each of them the same force at every
 * physics step. Entering adds a fish, leaving clears its force and drops it, and the step itself
 * weeds out fish that no longer exist. The direction is held at unit length, so currentStrength
 * alone sets how hard the water pushes.
 */
#include "Script/OceanCurrent.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Physics/Collider.h"
#include "Script/Fish/Fish.h"
#include "Script/Player/PlayerController.h"

#include <algorithm>

namespace game {

// Gives length 1, or zero for a vector too short to divide by: (3, 4) becomes (0.6, 0.8), which at
// strength 2 is a push of (1.2, 1.6).
rt::Vec2 OceanCurrent::Unit(rt::Vec2 v) {
    float length = v.Length();
    return length <= 0.00001f ? rt::Vec2{} : v / length;
}

void OceanCurrent::OnStart() {
    currentCollider = GetComponent<rt::Collider>();
    if (rt::Collider* c = currentCollider.get())
        c->SetTrigger(true);
    else
        rt::Log::Error("OceanCurrent需要2D碰撞器！");
    // The field is public and may have been configured with another length, so it is normalised
    // before use.
    direction = Unit(direction);
}

void OceanCurrent::SetDirection(rt::Vec2 newDirection) { direction = Unit(newDirection); }

void OceanCurrent::TriggerBegin(rt::Collider& other) {
    Fish* fish = other.object().GetComponent<Fish>();
    if (!fish)
        return;
    auto listed = std::find_if(fishInCurrent.begin(), fishInCurrent.end(),
                               [fish](const rt::Ref<Fish>& r) { return r.get() == fish; });
    // One entry per fish, so that a single TriggerEnd removes it completely.
    if (listed == fishInCurrent.end())
        fishInCurrent.emplace_back(fish);
}

void OceanCurrent::TriggerEnd(rt::Collider& other) {
    Fish* fish = other.object().GetComponent<Fish>();
    if (!fish)
        return;
    auto listed = std::find_if(fishInCurrent.begin(), fishInCurrent.end(),
                               [fish](const rt::Ref<Fish>& r) { return r.get() == fish; });
    if (listed == fishInCurrent.end())
        return;
    // Once off the list the fish gets no more updates from this current, so its last force has to
    // be cleared here or it would stay set.
    fish->ClearCurrentForce();
    fishInCurrent.erase(listed);
}

void OceanCurrent::PhysicsStep() {
    // Goes from the back because erasing shifts the later entries down; those have already been
    // handled, so none is skipped.
    for (std::size_t i = fishInCurrent.size(); i-- > 0;) {
        Fish* fish = fishInCurrent[i].get();
        if (!fish) {
            fishInCurrent.erase(fishInCurrent.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Set anew at each step, so a changed direction or strength reaches the fish already
        // inside at the next one.
        fish->SetCurrentForce(direction * currentStrength);
    }
}

void OceanCurrent::ApplyCurrentEffect() {
    if (PlayerController* p = playerInCurrent.get())
        p->SetCurrentForce(direction * currentStrength);
}

} // namespace game
