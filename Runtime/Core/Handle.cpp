/*
 * Hands out and takes back the table slots behind weak handles. Constructing a Handleable acquires
 * a slot and destroying it releases the slot, so the live count follows object lifetimes.
 */
#include "Runtime/Core/Handle.h"

namespace rt {

namespace {
std::vector<std::uint32_t>& FreeList() {
    static std::vector<std::uint32_t> list;
    return list;
}
std::size_t& Live() {
    static std::size_t n = 0;
    return n;
}
} // namespace

HandleId HandleTable::Acquire(Handleable* target) {
    auto& slots = Slots();
    auto& free = FreeList();
    std::uint32_t index;
    // Reuses the most recently freed slot first. The slot keeps its bumped generation: slot 3
    // freed at generation 1 comes back as {3, 2}.
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].target = target;
    ++Live();
    return {index, slots[index].generation};
}

void HandleTable::Release(HandleId id) {
    auto& slots = Slots();
    // A second release of the same id fails the generation test, so an index cannot enter the free
    // list twice.
    if (id.index == 0 || id.index >= slots.size() || slots[id.index].generation != id.generation)
        return;
    slots[id.index].target = nullptr;
    ++slots[id.index].generation;
    FreeList().push_back(id.index);
    --Live();
    ++Counters().released;
}

std::size_t HandleTable::LiveCount() { return Live(); }

Handleable::Handleable() : id_(HandleTable::Acquire(this)) {}
Handleable::~Handleable() { HandleTable::Release(id_); }

} // namespace rt
