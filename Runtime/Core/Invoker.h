/*
 * Declares the queue of pending calls, one shared instance whose entries wait until Tick finds
 * them due.
 */
#pragma once
// Delayed and repeating invocation of component methods by name, in scaled time.
#include "Runtime/Core/Handle.h"

#include <string>
#include <vector>

namespace rt {

class Component;

class Invoker final {
public:
    static Invoker& Instance();

    void Add(Component& target, const std::string& method, float delay, float repeat);
    void Cancel(const Component& target, const std::string& method);
    void CancelAll(const Component& target);
    bool IsPending(const Component& target, const std::string& method) const;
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
