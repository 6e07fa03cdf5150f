#pragma once
// Weak handles. Every scene object and component owns a slot in one table; a handle
// stores the slot index and the generation it saw. Freeing a slot bumps its
// generation, so a stale handle tests false even after the slot is reused.
#include <cstdint>
#include <type_traits>
#include <vector>

namespace rt {

struct HandleId {
    std::uint32_t index = 0; // 0 is never a live slot
    std::uint32_t generation = 0;
    constexpr bool operator==(const HandleId&) const = default;
};

class Handleable {
public:
    Handleable();
    virtual ~Handleable();
    Handleable(const Handleable&) = delete;
    Handleable& operator=(const Handleable&) = delete;

    HandleId handleId() const { return id_; }

private:
    HandleId id_;
};

class HandleTable final {
public:
    static Handleable* Resolve(HandleId id) {
        auto& slots = Slots();
        if (id.index == 0 || id.index >= slots.size())
            return nullptr;
        const Slot& s = slots[id.index];
        return s.generation == id.generation ? s.target : nullptr;
    }
    static std::size_t LiveCount();
    // How many handles have been released so far. While it stays the same, every
    // object seen alive before is still alive, so a hot loop can skip looking up again.
    static std::uint64_t ReleaseCount() { return Counters().released; }

private:
    friend class Handleable;
    struct Slot {
        Handleable* target = nullptr;
        std::uint32_t generation = 1;
    };
    struct Count {
        std::uint64_t released = 0;
    };
    // Inline, so that a lookup in a hot loop is not a call.
    static std::vector<Slot>& Slots() {
        static std::vector<Slot> slots(1); // slot 0 stays empty
        return slots;
    }
    static Count& Counters() {
        static Count count;
        return count;
    }
    static HandleId Acquire(Handleable* target);
    static void Release(HandleId id);
};

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? static_cast<const Handleable*>(target)->handleId() : HandleId{}) {}
    Ref(T& target) : id_(static_cast<const Handleable&>(target).handleId()) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        Handleable* h = HandleTable::Resolve(id_);
        return h ? static_cast<T*>(h) : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    bool operator==(const Ref& o) const { return id_ == o.id_; }
    bool operator==(const T* p) const { return get() == p; }
    void Reset() { id_ = {}; }
    HandleId id() const { return id_; }

private:
    HandleId id_;
};

} // namespace rt
