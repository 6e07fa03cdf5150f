/*
 * Pushes the fish inside a trigger area along one direction. Entering and leaving only update the
 * books: listed maps a fish to the number of its current stay, and fishInCurrent holds the stays
 * in order of entry. PhysicsStep compares the two, pushes the fish whose stay is still current and
 * drops the rest, so leaving never has to search the vector.
 */
#include "Script/OceanCurrent.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Physics/Collider.h"
#include "Script/Fish/Fish.h"
#include "Script/Player/PlayerController.h"

namespace game {

// Gives (0.6, 0.8) for (3, 4). A vector of almost no length gives zero instead of a division by
// zero, and so no push.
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
    direction = Unit(direction);
}

void OceanCurrent::SetDirection(rt::Vec2 newDirection) { direction = Unit(newDirection); }

// The generation is part of the key, so a new fish in a reused slot is not taken for the old one.
std::uint64_t OceanCurrent::Key(const Fish& fish) {
    const rt::HandleId id = fish.handleId();
    return std::uint64_t{id.index} << 32 | id.generation;
}

void OceanCurrent::TriggerBegin(rt::Collider& other) {
    Fish* fish = other.object().GetComponent<Fish>();
    if (!fish)
        return;
    // A fish already listed is not added again, and the stay number advances only on a real entry.
    if (listed.try_emplace(Key(*fish), entries).second)
        fishInCurrent.push_back({fish, entries++});
}

void OceanCurrent::TriggerEnd(rt::Collider& other) {
    Fish* fish = other.object().GetComponent<Fish>();
    if (!fish || listed.erase(Key(*fish)) == 0)
        return;
    fish->ClearCurrentForce();
}

void OceanCurrent::PhysicsStep() {
    // Fish gone, or gone out, leave the list; the others are pushed.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < fishInCurrent.size(); ++i) {
        Entry& e = fishInCurrent[i];
        Fish* fish = e.fish.get();
        if (!fish) {
            // The fish is gone, so its key is rebuilt from the id the handle still keeps, in the
            // same layout as Key.
            auto it = listed.find(std::uint64_t{e.fish.id().index} << 32 | e.fish.id().generation);
            if (it != listed.end() && it->second == e.entry)
                listed.erase(it);
            continue;
        }
        auto it = listed.find(Key(*fish));
        // A fish that enters as stay 0, leaves and returns as stay 1 before this step has two
        // entries; listed says 1, so entry 0 is dropped and the fish is pushed once.
        if (it == listed.end() || it->second != e.entry)
            continue;
        fish->SetCurrentForce(direction * currentStrength);
        // Survivors move forward in place and keep their order; kept never exceeds i, so no unread
        // entry is overwritten.
        fishInCurrent[kept++] = e;
    }
    fishInCurrent.resize(kept);
}

void OceanCurrent::ApplyCurrentEffect() {
    if (PlayerController* p = playerInCurrent.get())
        p->SetCurrentForce(direction * currentStrength);
}

} // namespace game
