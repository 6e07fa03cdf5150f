/*
 * Drives coroutines through a wait record kept in each promise: an awaited object writes there
 * what it waits for, and Tick resumes the routine once Ready finds that this has happened. Start
 * runs a routine at once up to its first wait, and later steps come from Tick. Stopping only marks
 * an entry; Sweep destroys the coroutine frame later, when no routine is on the call stack.
 */
#include "Runtime/Core/RoutineScheduler.h"

#include "Runtime/Core/Component.h"
#include "Runtime/Core/Internal/TimeControl.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/SceneObject.h"
#include "Runtime/Core/Time.h"

#include <algorithm>
#include <cstdlib>

namespace rt {

void Routine::promise_type::unhandled_exception() {
    Log::Error("Routine: an exception escaped a timed routine");
    std::abort();
}

// Ids start at 1, so an empty handle matches no entry and co_await on it goes straight on, as it
// does for a routine that has already ended.
bool RoutineHandle::await_ready() const noexcept { return !RoutineScheduler::Current().IsRunning(*this); }

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    // The end time is fixed when the wait begins: at time 2.0, a wait of 0.5 gives 2.5, whatever
    // the frame lengths in between.
    h.promise().wait = {RoutineWait::Kind::Scaled, TimeControl::state().time + seconds, 0, 0, {}};
}

void WaitUnscaled::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = {RoutineWait::Kind::Unscaled, TimeControl::state().unscaledTime + seconds, 0, 0, {}};
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = {RoutineWait::Kind::Frame, 0, Time::frameCount(), 0, {}};
}

namespace {
// The running host's scheduler: components start and stop routines by the thousand,
// so they skip the host's module lookup.
RoutineScheduler* gCurrent = nullptr;
} // namespace

RoutineScheduler::RoutineScheduler() { gCurrent = this; }

RoutineScheduler::~RoutineScheduler() {
    Clear();
    // A scheduler made later has already taken this place and must keep it.
    if (gCurrent == this)
        gCurrent = nullptr;
}

RoutineScheduler& RoutineScheduler::Current() {
    if (!gCurrent)
        gCurrent = &Host::Current().Module<RoutineScheduler>();
    return *gCurrent;
}

RoutineScheduler* RoutineScheduler::Find() { return gCurrent; }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    // Release takes the frame away from the Routine, whose destructor would otherwise destroy it
    // when Start returns.
    entry->handle = routine.Release();
    entry->owner = Ref<Component>(owner);
    entry->ownerAddress = &owner;
    if (!entry->handle)
        return {};
    // Entries are allocated one by one, so this reference stays good when the routine starts
    // others and entries_ grows.
    Entry& e = *entry;
    ++owned_[&owner];
    entries_.push_back(std::move(entry));
    RoutineHandle result{e.id};
    Resume(e); // runs to its first co_await, as a started routine should
    return result;
}

void RoutineScheduler::Resume(Entry& e) {
    // The old wait is wiped before resuming, because the routine writes its next one while it
    // runs; wiping afterwards would lose it.
    e.handle.promise().wait = {};
    e.running = true;
    ++depth_;
    e.handle.resume();
    --depth_;
    e.running = false;
    if (e.handle.done())
        e.stopped = true;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    // Only marks the entry, so a routine may stop itself in the middle of its own run.
    for (auto& e : entries_)
        if (e->id == handle.id)
            e->stopped = true;
}

void RoutineScheduler::StopAll(const Component& owner) {
    if (!owned_.contains(&owner))
        return;
    for (auto& e : entries_)
        if (e->ownerAddress == &owner)
            e->stopped = true;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (const auto& e : entries_)
        if (e->id == handle.id)
            return !e->stopped;
    return false;
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

bool RoutineScheduler::Ready(const Entry& e) const {
    const RoutineWait& w = e.handle.promise().wait;
    switch (w.kind) {
    case RoutineWait::Kind::None:
        return true;
    case RoutineWait::Kind::Scaled:
        // The small slack keeps rounding in the summed time from costing an extra frame.
        return TimeControl::state().time + 1e-9 >= w.until;
    case RoutineWait::Kind::Unscaled:
        return TimeControl::state().unscaledTime + 1e-9 >= w.until;
    case RoutineWait::Kind::Frame:
        return Time::frameCount() > w.frame;
    case RoutineWait::Kind::Routine:
        // A routine started inside another stands later in the list, so when it ends during a tick
        // the outer one has already been passed and resumes on the next tick.
        return !IsRunning(RoutineHandle{w.routine});
    case RoutineWait::Kind::Until:
        return w.predicate && w.predicate();
    }
    return true;
}

void RoutineScheduler::Tick() {
    const std::size_t count = entries_.size(); // routines started now wait for the next tick
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || e.running)
            continue;
        // The owner is checked before Ready, so a wait predicate is not called for an owner that
        // is gone or going.
        if (!e.owner || e.owner->IsDestroying()) {
            e.stopped = true;
            continue;
        }
        if (Ready(e))
            Resume(e);
    }
    Sweep();
}

void RoutineScheduler::Sweep() {
    // A resumed coroutine is still on the stack here, and removing entries would also shift the
    // indexes of the Tick that resumed it.
    if (depth_ > 0)
        return;
    std::erase_if(entries_, [this](const std::unique_ptr<Entry>& e) {
        if (!e->stopped || e->running)
            return false;
        e->handle.destroy();
        // The address serves only as a key and is not followed, since the component may be deleted
        // by now.
        if (auto it = owned_.find(e->ownerAddress); it != owned_.end() && --it->second == 0)
            owned_.erase(it);
        return true;
    });
}

void RoutineScheduler::Clear() {
    for (auto& e : entries_)
        e->stopped = true;
    Sweep();
    entries_.clear();
    owned_.clear();
}

} // namespace rt
