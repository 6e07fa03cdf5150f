#pragma once
// Runs the timed routines of every component, once per frame (stage 5, after the
// frame callbacks). A host module: its routines hold handles into the host's scene,
// so each host starts with none.
#include "Runtime/Core/Handle.h"
#include "Runtime/Core/Host.h"
#include "Runtime/Core/Routine.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace rt {

class Component;

class RoutineScheduler final : public HostModule {
public:
    RoutineScheduler();
    ~RoutineScheduler() override;

    // The scheduler of the running host (every host makes one with itself).
    static RoutineScheduler& Current();
    // The same, or null when no host runs.
    static RoutineScheduler* Find();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const;

    // Resumes every routine whose wait is over.
    void AfterFrame() override { Tick(); }
    void Tick();
    // Destroys every routine (when the host shuts down, before its modules go).
    void Clear();

private:
    struct Entry {
        std::uint64_t id;
        Routine::Handle handle;
        Ref<Component> owner;
        const Component* ownerAddress;
        bool stopped = false;
        bool running = false;
    };
    bool Ready(const Entry& e) const;
    void Resume(Entry& e);
    void Sweep();

    std::vector<std::unique_ptr<Entry>> entries_;
    // Routines kept per owner address: stopping the routines of a component that has
    // none (most of them, every time one is destroyed) looks at no entry.
    std::unordered_map<const Component*, int> owned_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;
};

} // namespace rt
