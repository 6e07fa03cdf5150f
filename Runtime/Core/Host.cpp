#include "Runtime/Core/Host.h"

#include "Runtime/Core/Internal/TimeControl.h"
#include "Runtime/Core/Invoker.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/RoutineScheduler.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Core/Time.h"

#include <algorithm>
#include <cstdlib>

namespace rt {

namespace {
Host* gHost = nullptr;
} // namespace

Host::Host() {
    if (gHost) {
        Log::Error("Host: only one host may run at a time");
        std::abort();
    }
    gHost = this;
    TimeControl::Reset();
    // Made first, so that at stage 5 the timed routines run before the delayed invocations.
    Module<RoutineScheduler>();
    Module<Invoker>();
    SceneManager::Instance().Reset();
    unloadListener_ = SceneManager::Instance().sceneUnloading().Connect([this](const std::string&) {
        for (HostModule* m : ordered_)
            m->SceneUnloading();
    });
}

Host::~Host() {
    scene_.Clear();
    // Routines and invocations end with the scene, before any module goes.
    Module<RoutineScheduler>().Clear();
    Module<Invoker>().Clear();
    // Modules go after the scene: components release what they hold in them.
    for (auto it = ordered_.rbegin(); it != ordered_.rend(); ++it) {
        const HostModule& module = **it; // typeid of a plain reference: no side effect to warn of
        modules_.erase(std::type_index(typeid(module)));
    }
    modules_.clear();
    SceneManager::Instance().Reset();
    gHost = nullptr;
}

Host& Host::Current() {
    if (!gHost) {
        Log::Error("Host: no host is running");
        std::abort();
    }
    return *gHost;
}

bool Host::Exists() { return gHost != nullptr; }

void Host::AddModule(std::type_index key, std::unique_ptr<HostModule> module) {
    HostModule* raw = module.get();
    modules_.emplace(key, std::move(module));
    ordered_.push_back(raw);
    std::stable_sort(ordered_.begin(), ordered_.end(),
                     [](HostModule* a, HostModule* b) { return a->order() < b->order(); });
}

void Host::Frame(float unscaledStep) {
    // 1. Input for this frame has been fed by the platform or the test.
    TimeControl::BeginFrame(unscaledStep);
    for (std::size_t i = 0; i < ordered_.size(); ++i)
        ordered_[i]->BeginFrame();
    // 2. A pending scene load.
    SceneManager::Instance().ApplyPendingLoad(scene_);
    // 3. Starts.
    scene_.RunStarts();
    // 4. Fixed physics steps.
    for (int steps = TimeControl::PhysicsStepsDue(); steps > 0; --steps) {
        TimeControl::BeginPhysicsStep();
        scene_.RunPhysicsStep();
        for (std::size_t i = 0; i < ordered_.size(); ++i)
            ordered_[i]->FixedStep();
        TimeControl::EndPhysicsStep();
    }
    // 5. Frame callbacks, timed routines, delayed invocations.
    scene_.RunFrame();
    for (std::size_t i = 0; i < ordered_.size(); ++i)
        ordered_[i]->AfterFrame();
    // 6. Late frame.
    scene_.RunLateFrame();
    for (std::size_t i = 0; i < ordered_.size(); ++i)
        ordered_[i]->AfterLateFrame();
    // 7. Render.
    for (std::size_t i = 0; i < ordered_.size(); ++i)
        ordered_[i]->Render();
    // 8. Deferred destruction, the delayed requests that fell due included.
    scene_.RunDelayedDestroys();
    scene_.Flush();
    for (std::size_t i = 0; i < ordered_.size(); ++i)
        ordered_[i]->EndFrame(); // the input module runs last: this frame's edges end here
}

void Host::NotifyPause(bool paused) { scene_.BroadcastPause(paused); }
void Host::NotifyFocus(bool focused) { scene_.BroadcastFocus(focused); }

} // namespace rt
