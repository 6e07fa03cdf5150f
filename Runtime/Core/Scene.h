#pragma once
// The live objects of the running host, with per-type indices for scene-wide
// lookups, the frame loops over components, and deferred destruction.
#include "Runtime/Core/SceneObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace rt {

class Scene final {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene of the running host.
    static Scene& Current();
    static bool Exists();

    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);

    // Destroy marks now and deletes at the end of the frame; DestroyImmediate deletes now.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    void DestroyImmediate(SceneObject& object);
    void DestroyImmediate(Component& component);
    // Destroys the object after this many seconds of scaled time. The scene keeps the
    // request, so it happens even when whoever asked is gone; time scale 0 holds it.
    void Destroy(SceneObject& object, float delaySeconds);
    std::size_t pendingDelayedDestroys() const { return delayed_.size(); }

    // First component of type T (or listing T in IndexedBases) on an active object.
    template <class T> T* FindFirst() const;
    template <class T> std::vector<T*> FindAll(bool includeInactive = false) const;
    template <class T> std::size_t CountOf() const;
    // Calls visit(T&) for each component FindAll would return, in the same order,
    // without building the list (for loops over thousands each frame). The visit
    // must not create, destroy or (de)activate anything.
    template <class T, class F> void ForEach(F&& visit) const;
    // How many components of type T have joined the scene so far (it only grows), and
    // a visit, as ForEach's, of those among them that joined after the count was
    // `since`: a caller that keeps the count sees what arrived since it last looked.
    template <class T> std::uint64_t AddedCount() const;
    template <class T, class F> void ForEachAddedSince(std::uint64_t since, F&& visit) const;
    SceneObject* FindObject(const std::string& name) const; // active objects only
    SceneObject* FindWithTag(const std::string& tag) const;
    std::vector<SceneObject*> FindAllWithTag(const std::string& tag) const;

    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    std::size_t objectCount() const { return objectCount_; }
    std::size_t componentCount() const;
    // Counts immediate deletions: a list of plain pointers into the scene made while
    // this stayed the same still holds.
    std::uint64_t deletions() const { return deletions_; }

    // Deletes every object at once (the host's end, and tests that start over).
    void Clear();

    // Change watching, for a cache built from part of the scene (the UI's layout).
    // StartWatchRound begins a new set of watched objects (those marked before drop
    // out); SceneObject::Watch marks one. From then on every change to a marked
    // object counts in watchedChanges(): its transform, activation, components and
    // their enabling, children, parent, sibling order and destruction, and what its
    // components report through SceneObject::NoteChange. A cache is current while
    // the count stays the same.
    // Watching reads the scene and changes nothing in it, so it works on a const scene.
    void StartWatchRound() const { ++watchRound_; }
    std::uint64_t watchedChanges() const { return watchedChanges_; }

    // While a scene or template is being built, creation callbacks wait; EndConstruction
    // delivers them for the active objects of the built hierarchy.
    void BeginConstruction() { ++constructing_; }
    void EndConstruction(SceneObject* root);
    bool constructing() const { return constructing_ > 0; }

private:
    friend class SceneObject;
    friend class Component;
    // The frame stages are the host's alone; unloading belongs to the scene manager.
    friend class Host;
    friend class SceneManager;

    void RunStarts();
    void RunPhysicsStep();
    void RunFrame();
    void RunLateFrame();
    void RunDelayedDestroys(); // stage 8, before the flush
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    void Flush();
    void UnloadNonPersistent();

    struct Bucket {
        std::vector<Component*> items;
        std::size_t holes = 0;   // removed items, null until compacted
        std::uint64_t added = 0; // every item ever added
    };

    void Register(Component& c, const std::vector<std::type_index>& types);
    static std::uint64_t OrdinalIn(const Component& c, const Bucket& bucket) {
        for (const auto& slot : c.indexSlots_)
            if (slot.bucket == &bucket)
                return slot.ordinal;
        return 0;
    }
    void NoteRunState(const Component& c);
    void Unregister(Component& c);
    void QueueStart(Component& c);
    void DestroyNow(std::vector<SceneObject*> tops, std::vector<Component*> loose);
    void Compact(bool always = false);
    void ObjectCreated() { ++objectCount_; }
    void ObjectDeleted() { --objectCount_; }

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::unordered_map<std::type_index, Bucket> index_;
    std::vector<Bucket*> bucketsWithHoles_; // what Compact looks at, not every type
    template <unsigned char Skip, class Call> void RunEach(Call call);

    std::vector<Component*> all_; // creation order; null where removed until compacted
    // Each one's skip bits and whether it is not running (not live, not started or
    // going); all set where removed.
    std::vector<unsigned char> allSkips_;
    static constexpr unsigned char kNotRunning = 0x80;
    static constexpr unsigned char kSkipsAll = 0xFF;
    std::size_t allHoles_ = 0;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    struct DelayedDestroy {
        Ref<SceneObject> object;
        double due; // scaled game time
    };
    std::vector<DelayedDestroy> delayed_;
    std::size_t objectCount_ = 0;
    std::uint64_t deletions_ = 0;
    mutable std::uint32_t watchRound_ = 1; // objects start unmarked (round 0)
    std::uint64_t watchedChanges_ = 0;
    int constructing_ = 0;
    Scene* previous_ = nullptr;
};

template <class T> T* Scene::FindFirst() const {
    auto it = index_.find(std::type_index(typeid(T)));
    if (it == index_.end())
        return nullptr;
    for (Component* c : it->second.items)
        if (c && !c->IsDestroying() && !c->object().IsDestroying() && c->object().activeInHierarchy())
            return static_cast<T*>(c);
    return nullptr;
}

template <class T> std::vector<T*> Scene::FindAll(bool includeInactive) const {
    std::vector<T*> out;
    auto it = index_.find(std::type_index(typeid(T)));
    if (it == index_.end())
        return out;
    for (Component* c : it->second.items)
        // An object marked for destruction is already gone for lookups.
        if (c && !c->IsDestroying() && !c->object().IsDestroying() &&
            (includeInactive || c->object().activeInHierarchy()))
            out.push_back(static_cast<T*>(c));
    return out;
}

template <class T, class F> void Scene::ForEach(F&& visit) const {
    auto it = index_.find(std::type_index(typeid(T)));
    if (it == index_.end())
        return;
    for (Component* c : it->second.items)
        if (c && !c->IsDestroying() && !c->object().IsDestroying() && c->object().activeInHierarchy())
            visit(*static_cast<T*>(c));
}

template <class T> std::uint64_t Scene::AddedCount() const {
    auto it = index_.find(std::type_index(typeid(T)));
    return it == index_.end() ? 0 : it->second.added;
}

template <class T, class F> void Scene::ForEachAddedSince(std::uint64_t since, F&& visit) const {
    auto it = index_.find(std::type_index(typeid(T)));
    if (it == index_.end() || it->second.added <= since)
        return;
    // Items only join at the end and closing up keeps their order: those that joined
    // since (the ones still here) lie among the last `added - since` slots.
    const Bucket& bucket = it->second;
    const std::vector<Component*>& items = bucket.items;
    const std::uint64_t arrived = bucket.added - since;
    const std::size_t first = arrived < items.size() ? items.size() - static_cast<std::size_t>(arrived) : 0;
    for (std::size_t i = first; i < items.size(); ++i)
        if (Component* c = items[i]; c && OrdinalIn(*c, bucket) >= since && !c->IsDestroying() &&
                                     !c->object().IsDestroying() && c->object().activeInHierarchy())
            visit(*static_cast<T*>(c));
}

template <class T> std::size_t Scene::CountOf() const {
    auto it = index_.find(std::type_index(typeid(T)));
    if (it == index_.end())
        return 0;
    std::size_t n = 0;
    for (Component* c : it->second.items)
        n += c && !c->IsDestroying();
    return n;
}

inline void SceneObject::Watch() const { watchRound_ = scene_.watchRound_; }

inline void SceneObject::NoteChange() {
    if (watchRound_ == scene_.watchRound_)
        ++scene_.watchedChanges_;
}

// Shorthands for game code.
template <class T> T* FindFirst() { return Scene::Current().FindFirst<T>(); }
template <class T> std::vector<T*> FindAll(bool includeInactive = false) {
    return Scene::Current().FindAll<T>(includeInactive);
}
inline void Destroy(SceneObject& o) { Scene::Current().Destroy(o); }
inline void Destroy(Component& c) { Scene::Current().Destroy(c); }
inline void Destroy(SceneObject& o, float delaySeconds) { Scene::Current().Destroy(o, delaySeconds); }

} // namespace rt
