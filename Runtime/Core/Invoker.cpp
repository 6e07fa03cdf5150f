/*
 * Keeps one list of calls to make by method name, each with the scaled time it falls due.
 * Cancelling only flags an entry; Tick makes the due calls and erases the flagged entries at its
 * end, so positions hold while called methods add or cancel.
 */
#include "Runtime/Core/Invoker.h"

#include "Runtime/Core/Component.h"
#include "Runtime/Core/Internal/TimeControl.h"
#include "Runtime/Core/Time.h"

#include <algorithm>

namespace rt {

namespace {
// The running host's invoker; see RoutineScheduler's.
Invoker* gCurrent = nullptr;
} // namespace

Invoker::Invoker() { gCurrent = this; }

Invoker::~Invoker() {
    if (gCurrent == this)
        gCurrent = nullptr;
}

Invoker& Invoker::Current() {
    if (!gCurrent)
        gCurrent = &Host::Current().Module<Invoker>();
    return *gCurrent;
}

Invoker* Invoker::Find() { return gCurrent; }

void Invoker::Add(Component& target, const std::string& method, float delay, float repeat) {
    // The handle tells whether the target still lives; the address is only compared, so cancelling
    // matches even once the handle is stale.
    entries_.push_back({Ref<Component>(target), &target, method,
                        TimeControl::state().time + std::max(0.0f, delay), repeat, false});
}

void Invoker::Cancel(const Component& target, const std::string& method) {
    for (auto& e : entries_)
        if (e.address == &target && e.method == method)
            e.cancelled = true;
}

void Invoker::CancelAll(const Component& target) {
    for (auto& e : entries_)
        if (e.address == &target)
            e.cancelled = true;
}

bool Invoker::IsPending(const Component& target, const std::string& method) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.address == &target && e.method == method && !e.cancelled && e.target;
    });
}

void Invoker::Tick() {
    const double now = TimeControl::state().time;
    // Entries added by the methods called below wait for the next Tick.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].cancelled || now + 1e-9 < entries_[i].due)
            continue;
        Component* target = entries_[i].target.get();
        if (!target || target->IsDestroying()) {
            entries_[i].cancelled = true;
            continue;
        }
        // Settled before the call, so a one-shot method can queue itself again. A repeat counts
        // from the due time, not from now: due at 2.0 with repeat 0.5 but run at 2.1, it is next
        // due at 2.5.
        if (entries_[i].repeat < 0)
            entries_[i].cancelled = true;
        else
            entries_[i].due += std::max(entries_[i].repeat, 0.001f);
        std::string method = entries_[i].method; // the call may add entries and move the vector
        target->CallMethod(method);
    }
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

} // namespace rt
