#pragma once
// The one instance of a manager that lives across scene loads: the live one, else
// the scene's first, else one made on a new object. A second one that is created
// while the first lives removes itself.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Scene.h"

namespace game {

template <class T> class KeptInstance final {
public:
    // The live instance, or null: never creates one.
    T* Existing() const { return ref_.get(); }
    bool Is(const T& component) const { return ref_.get() == &component; }

    // The live instance, else the scene's first, else one made on a new object of this name.
    T& Instance(const char* objectName) {
        if (T* live = ref_.get(); live && !live->IsDestroying())
            return *live;
        if (T* found = rt::FindFirst<T>()) {
            ref_ = found;
            return *found;
        }
        T& made = rt::Scene::Current().CreateObject(objectName).template AddComponent<T>();
        ref_ = &made; // also while a scene is being built and creation waits
        return made;
    }

    // From WhenCreated: false, and the object goes, when another instance lives.
    bool Claim(T& component) {
        if (ref_ && !Is(component) && !ref_->IsDestroying()) {
            rt::Destroy(component.object());
            return false;
        }
        ref_ = &component;
        component.object().KeepAcrossLoads();
        return true;
    }

private:
    rt::Ref<T> ref_;
};

} // namespace game
