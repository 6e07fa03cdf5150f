#pragma once
// Delayed and repeating invocation of component methods by name, in scaled time,
// run once per frame after the timed routines (stage 5). A host module: its entries
// hold handles into the host's scene, so each host starts with none.
#include "Runtime/Core/Handle.h"
#include "Runtime/Core/Host.h"

#include <string>
#include <vector>

namespace rt {

class Component;

class Invoker final : public HostModule {
public:
    Invoker();
    ~Invoker() override;

    // The invoker of the running host (every host makes one with itself).
    static Invoker& Current();
    // The same, or null when no host runs.
    static Invoker* Find();

    void Add(Component& target, const std::string& method, float delay, float repeat);
    void Cancel(const Component& target, const std::string& method);
    void CancelAll(const Component& target);
    bool IsPending(const Component& target, const std::string& method) const;
    void AfterFrame() override { Tick(); }
    void Tick();
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        Ref<Component> target;
        // Used only for comparison, never dereferenced, so it may outlive the component; the Ref
        // beside it tells whether the target still exists.
        const Component* address;
        std::string method;
        // Absolute time on the TimeControl clock, in seconds.
        double due;
        float repeat; // < 0: once
        bool cancelled = false;
    };
    std::vector<Entry> entries_;
};

} // namespace rt
