#pragma once
// Base of every behaviour. The host calls the callbacks below in the documented
// frame order; a component never calls its own callbacks.
#include "Runtime/Core/Handle.h"
#include "Runtime/Core/Routine.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace rt {

class SceneObject;
class Transform;
class Collider;
struct Collision;

class Component : public Handleable {
public:
    ~Component() override;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroying() const { return destroying_; }
    // Whether this component joined the scene before other: the order of the scene's
    // lookups and loops (FindAll, ForEach), for putting a few found another way in it.
    bool AddedBefore(const Component& other) const { return allIndex_ < other.allIndex_; }

    template <class T> T* GetComponent() const;

    // Timed routines (see Routine.h). Starting on an inactive object is refused.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Delayed and repeating invocation of a method by name. Methods are made
    // invocable by DefineMethod, usually in WhenCreated.
    void DefineMethod(const std::string& name, std::function<void()> method);
    void Invoke(const std::string& name, float delaySeconds);
    void InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    bool CallMethod(const std::string& name);

protected:
    Component() = default;

    virtual void WhenCreated() {}
    virtual void WhenEnabled() {}
    virtual void WhenDisabled() {}
    virtual void OnStart() {}
    // The defaults note that they are not overridden, so the frame loops call a
    // component only for the callbacks it has.
    virtual void EveryFrame() { skips_ |= kSkipFrame; }
    virtual void LateFrame() { skips_ |= kSkipLate; }
    virtual void PhysicsStep() { skips_ |= kSkipPhysics; }
    virtual void WhenDestroyed() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void WhenLayerChanged() {} // its object's layer, at once
    virtual void TriggerBegin(Collider& /*other*/) {}
    virtual void TriggerStay(Collider& /*other*/) { skips_ |= kSkipTriggerStay; }
    virtual void TriggerEnd(Collider& /*other*/) {}
    virtual void ContactBegin(const Collision& /*contact*/) {}
    virtual void ContactStay(const Collision& /*contact*/) { skips_ |= kSkipContactStay; }
    virtual void ContactEnd(const Collision& /*contact*/) {}

private:
    friend class SceneObject;
    friend class Scene;
    friend struct ComponentCallbacks;

    struct IndexSlot {
        void* bucket;
        std::size_t index;
        std::uint64_t ordinal; // how many had joined the bucket before it
    };
    // Tells the scene's frame loops whether it is live, started and not going.
    void RunStateChanged();
    SceneObject* object_ = nullptr;
    std::size_t allIndex_ = 0;
    std::vector<IndexSlot> indexSlots_;
    bool enabled_ = true;
    bool created_ = false; // WhenCreated has run
    bool live_ = false;    // enabled and in an active hierarchy: WhenEnabled delivered
    bool started_ = false;
    bool destroying_ = false;
    enum : unsigned char {
        kSkipFrame = 1,
        kSkipLate = 2,
        kSkipPhysics = 4,
        kSkipTriggerStay = 8,
        kSkipContactStay = 16
    };
    unsigned char skips_ = 0; // callbacks found not overridden
    std::map<std::string, std::function<void()>> methods_;
};

// The one door through which the runtime's layers deliver callbacks.
struct ComponentCallbacks {
    static void Start(Component& c);
    static void Frame(Component& c) {
        if (!(c.skips_ & Component::kSkipFrame))
            c.EveryFrame();
    }
    static void Late(Component& c) {
        if (!(c.skips_ & Component::kSkipLate))
            c.LateFrame();
    }
    static void Physics(Component& c) {
        if (!(c.skips_ & Component::kSkipPhysics))
            c.PhysicsStep();
    }
    static void Pause(Component& c, bool p) { c.OnApplicationPause(p); }
    static void Focus(Component& c, bool f) { c.OnApplicationFocus(f); }
    static void TriggerBegin(Component& c, Collider& o) { c.TriggerBegin(o); }
    static void TriggerStay(Component& c, Collider& o) {
        if (!(c.skips_ & Component::kSkipTriggerStay))
            c.TriggerStay(o);
    }
    static void TriggerEnd(Component& c, Collider& o) { c.TriggerEnd(o); }
    static void ContactBegin(Component& c, const Collision& k) { c.ContactBegin(k); }
    static void ContactStay(Component& c, const Collision& k) {
        if (!(c.skips_ & Component::kSkipContactStay))
            c.ContactStay(k);
    }
    static void ContactEnd(Component& c, const Collision& k) { c.ContactEnd(k); }
    static bool Started(const Component& c) { return c.started_; }
};

} // namespace rt

// Component templates need the complete scene object.
#include "Runtime/Core/SceneObject.h"
