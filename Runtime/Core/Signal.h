#pragma once
// A list of listeners. A listener tied to a component is dropped once the
// component is gone, so a notification never reaches a destroyed component.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Handle.h"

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
    void Clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }

    void Emit(Args... args) {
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
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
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
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

} // namespace rt
