#pragma once
// A list of listeners. A listener tied to a component is dropped once the
// component is gone, so a notification never reaches a destroyed component.
// Emits may nest (a listener emits again) and listeners may connect or disconnect
// during an emit: removal only marks, and the list shrinks when the outermost emit ends.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Handle.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace rt {

template <class... Args> class Signal final {
public:
    using Listener = std::function<void(Args...)>;

    int Connect(Listener fn) { return Add(Ref<Component>(), false, std::move(fn)); }
    int Connect(Component& owner, Listener fn) { return Add(Ref<Component>(owner), true, std::move(fn)); }
    void Disconnect(int id) {
        for (auto& e : entries_)
            if (e.id == id)
                e.removed = true;
    }
    void DisconnectAll(const Component& owner) {
        for (auto& e : entries_)
            if (e.owned && e.owner.get() == &owner)
                e.removed = true;
    }
    void Clear() {
        for (auto& e : entries_)
            e.removed = true;
        Sweep();
    }
    std::size_t size() const {
        return static_cast<std::size_t>(
            std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; }));
    }

    void Emit(Args... args) {
        ++depth_;
        const std::size_t n = entries_.size(); // listeners added now hear the next emit
        for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
            if (entries_[i].removed)
                continue;
            if (entries_[i].owned) {
                Component* c = entries_[i].owner.get();
                if (!c || c->IsDestroying()) {
                    entries_[i].removed = true;
                    continue;
                }
            }
            Listener fn = entries_[i].fn; // the call may connect more and move the vector
            fn(args...);
        }
        --depth_;
        Sweep();
    }

private:
    struct Entry {
        int id;
        Ref<Component> owner;
        bool owned;
        Listener fn;
        bool removed = false;
    };
    int Add(Ref<Component> owner, bool owned, Listener fn) {
        entries_.push_back({nextId_, owner, owned, std::move(fn)});
        return nextId_++;
    }
    // Entries keep their places while any emit is running, so no loop skips one.
    void Sweep() {
        if (depth_ == 0)
            std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }
    std::vector<Entry> entries_;
    int nextId_ = 1;
    int depth_ = 0;
};

} // namespace rt
