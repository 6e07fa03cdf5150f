/*
 * Connects a component to what drives it: its scene object and scene hear of state changes,
 * RoutineScheduler runs its timed routines, and Invoker takes its delayed calls by method name.
 * SetEnabled and ComponentCallbacks::Start both update the flags and tell the scene before they
 * run the matching callback. The destructor withdraws the component from all three.
 */
#include "Runtime/Core/Component.h"

#include "Runtime/Core/Invoker.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/RoutineScheduler.h"
#include "Runtime/Core/Scene.h"

namespace rt {

// The derived parts are already gone when this runs, so no overridden callback can be reached from
// here. Both services are looked up with Find and checked for null, so a component can be
// destroyed when they are not there.
Component::~Component() {
    // A component outliving its host has no routines or invocations left.
    if (RoutineScheduler* routines = RoutineScheduler::Find())
        routines->StopAll(*this);
    if (Invoker* invoker = Invoker::Find())
        invoker->CancelAll(*this);
    if (object_)
        object_->scene().Unregister(*this);
}

Transform& Component::transform() const { return object_->transform(); }
const std::string& Component::name() const { return object_->name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    // Without an object, or while being destroyed, only the flag is stored and no callback runs.
    if (!object_ || destroying_)
        return;
    object_->NoteChange();
    if (enabled) {
        object_->Deliver(*this);
    } else if (live_) {
        // Cleared and reported first, so WhenDisabled already sees a component that is not live. A
        // component that was never live, say on an inactive object, gets no WhenDisabled.
        live_ = false;
        RunStateChanged();
        WhenDisabled();
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroying_ && object_ && object_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!object_ || !object_->activeInHierarchy() || destroying_) {
        // name() reads through object_, hence the "?" when there is none.
        Log::Warning("{0}: a timed routine cannot start while the object is inactive",
                     object_ ? name() : "?");
        return {};
    }
    return RoutineScheduler::Current().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { RoutineScheduler::Current().Stop(handle); }
void Component::StopAllRoutines() { RoutineScheduler::Current().StopAll(*this); }

void Component::DefineMethod(const std::string& name, std::function<void()> method) {
    methods_[name] = std::move(method);
}

bool Component::CallMethod(const std::string& name) {
    auto it = methods_.find(name);
    if (it == methods_.end())
        return false;
    auto method = it->second; // the method may redefine itself
    method();
    return true;
}

void Component::Invoke(const std::string& name, float delaySeconds) {
    // An unknown name is reported at the time of the request and nothing is queued, so the method
    // must be defined first.
    if (!methods_.contains(name)) {
        Log::Error("{0}: no method named {1} to invoke", this->name(), name);
        return;
    }
    Invoker::Current().Add(*this, name, delaySeconds, -1);
}

void Component::InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds) {
    if (!methods_.contains(name)) {
        Log::Error("{0}: no method named {1} to invoke", this->name(), name);
        return;
    }
    Invoker::Current().Add(*this, name, delaySeconds, repeatSeconds);
}

void Component::CancelInvoke(const std::string& name) { Invoker::Current().Cancel(*this, name); }
void Component::CancelInvoke() { Invoker::Current().CancelAll(*this); }
bool Component::IsInvoking(const std::string& name) const {
    return Invoker::Current().IsPending(*this, name);
}

void Component::RunStateChanged() {
    if (object_)
        object_->scene().NoteRunState(*this);
}

void ComponentCallbacks::Start(Component& c) {
    // Set before OnStart, so code called from there already finds the component started.
    c.started_ = true;
    c.RunStateChanged();
    c.OnStart();
}

} // namespace rt
