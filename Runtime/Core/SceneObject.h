#pragma once
// A named object in the scene: a transform, components and children, all owned.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Handle.h"
#include "Runtime/Core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace rt {

class Component;
class Scene;

// A component type may list base types it is also found under in scene-wide
// lookups: `using IndexedBases = std::tuple<Collider>;`
template <class T, class = void> struct IndexedBasesOf { using type = std::tuple<>; };
template <class T> struct IndexedBasesOf<T, std::void_t<typename T::IndexedBases>> {
    using type = typename T::IndexedBases;
};

class SceneObject final : public Handleable {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    // Tells the object's components of a change (physics refilters its colliders).
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroying() const { return destroying_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return scene_; }

    SceneObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    SceneObject& child(std::size_t i) const { return *children_[i]; }
    SceneObject* FindChild(const std::string& name) const;      // direct children
    SceneObject* FindDescendant(const std::string& name) const; // depth first, any depth
    // Moves this object under parent (nullptr: to the scene root). keepWorldPosition
    // keeps where it is on screen; otherwise its local values are kept.
    void SetParent(SceneObject* parent, bool keepWorldPosition = true);
    bool IsChildOf(const SceneObject& ancestor) const;
    std::size_t siblingIndex() const;
    void SetAsLastSibling();

    // Survives scene loads (only root objects can; a child is moved to the root).
    void KeepAcrossLoads();
    bool keptAcrossLoads() const { return persistent_; }

    template <class T, class... Args> T& AddComponent(Args&&... args);
    // Adds T, runs configure on it, then delivers its creation callbacks, so that
    // scene-configured fields are in place before WhenCreated sees them.
    template <class T, class F>
    requires std::is_invocable_v<F, T&> T& AddConfigured(F&& configure);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInParent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Marks the object as read by the scene's current watcher (Scene::StartWatchRound).
    // Both are defined in Scene.h.
    void Watch() const;
    // Counts a change for the watcher, if the object is marked: components call it
    // when state of their own that a watcher reads changes (a rect's anchors).
    void NoteChange();

private:
    friend class Scene;
    friend class Component;

    Component& Attach(std::unique_ptr<Component> c, const std::vector<std::type_index>& types, bool deliver);
    void Deliver(Component& c);
    void RefreshActive();
    void ApplyActive(bool active);

    Scene& scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool persistent_ = false;
    mutable std::uint32_t watchRound_ = 0; // the watch round that marked it
    Transform transform_;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

namespace detail {
template <class T, class Tuple> struct TypeList;
template <class T, class... B> struct TypeList<T, std::tuple<B...>> {
    static std::vector<std::type_index> Get() {
        return {std::type_index(typeid(T)), std::type_index(typeid(B))...};
    }
};
} // namespace detail

template <class T, class... Args> T& SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from rt::Component");
    auto types = detail::TypeList<T, typename IndexedBasesOf<T>::type>::Get();
    return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...), types, true));
}

template <class T, class F>
requires std::is_invocable_v<F, T&> T& SceneObject::AddConfigured(F&& configure) {
    auto types = detail::TypeList<T, typename IndexedBasesOf<T>::type>::Get();
    T& c = static_cast<T&>(Attach(std::make_unique<T>(), types, false));
    configure(c);
    Deliver(c);
    return c;
}

template <class T> T* SceneObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying())
            return t;
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying())
            out.push_back(t);
    return out;
}

template <class T> T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (T* t = o->GetComponent<T>())
            return t;
    return nullptr;
}

template <class T> T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_)
        return nullptr;
    if (T* t = GetComponent<T>())
        return t;
    for (const auto& ch : children_)
        if (T* t = ch->GetComponentInChildren<T>(includeInactive))
            return t;
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_)
        return out;
    for (T* t : GetComponents<T>())
        out.push_back(t);
    for (const auto& ch : children_)
        for (T* t : ch->GetComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    return out;
}

template <class T> T* Component::GetComponent() const { return object_->GetComponent<T>(); }

} // namespace rt
