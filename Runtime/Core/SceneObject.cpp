/*
 * Maintains the object tree and drives component callbacks from it. Each object caches whether it
 * and all its ancestors are active; SetActive and SetParent recompute that through RefreshActive,
 * and ApplyActive carries a change down the subtree. Deliver is the one place here that creates
 * and enables components, reached from activation and from adding a component. Outside
 * construction, callbacks run in the middle of these methods, so flags are set before each call
 * and checked again after it.
 */
#include "Runtime/Core/SceneObject.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Core/RoutineScheduler.h"
#include "Runtime/Core/Scene.h"

#include <algorithm>

namespace rt {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {
    scene_.ObjectCreated();
}

SceneObject::~SceneObject() {
    // Children first, then components, so no component outlives its object.
    children_.clear();
    components_.clear();
    scene_.ObjectDeleted();
}

// Affects this object alone; children keep their own layers.
void SceneObject::SetLayer(int layer) {
    if (layer_ == layer)
        return;
    layer_ = layer;
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (!components_[i]->destroying_)
            components_[i]->WhenLayerChanged();
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    RefreshActive();
}

// Effective state needs both the own flag and an active parent: with activeSelf_ true under an
// inactive parent the result is false, and it turns true once the parent is activated.
void SceneObject::RefreshActive() {
    bool should = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (should != activeInHierarchy_)
        ApplyActive(should);
}

void SceneObject::ApplyActive(bool active) {
    activeInHierarchy_ = active;
    NoteChange();
    // During construction only the flags change, here and in the children below.
    if (!scene_.constructing()) {
        // Index loops: a callback may add components to this object.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (c.destroying_)
                continue;
            if (active) {
                Deliver(c);
            } else if (c.live_) {
                // Cleared before the callback, so a nested deactivation cannot send WhenDisabled
                // twice.
                c.live_ = false;
                c.RunStateChanged();
                c.WhenDisabled();
            }
        }
        // Runs after the whole loop, so routines started from a WhenDisabled are stopped too.
        if (!active)
            for (auto& c : components_)
                RoutineScheduler::Current().StopAll(*c);
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        SceneObject& ch = *children_[i];
        bool should = ch.activeSelf_ && active;
        if (should != ch.activeInHierarchy_)
            ch.ApplyActive(should);
    }
}

// Brings a component up to date with its object and can be called repeatedly: created_ limits
// WhenCreated to one call, and live_ keeps WhenEnabled from repeating until the component has been
// disabled.
void SceneObject::Deliver(Component& c) {
    if (!activeInHierarchy_ || c.destroying_ || scene_.constructing())
        return;
    if (!c.created_) {
        c.created_ = true;
        c.WhenCreated();
    }
    // Everything is tested again because WhenCreated may have disabled or destroyed the component,
    // or deactivated its object.
    if (c.enabled_ && !c.live_ && activeInHierarchy_ && !c.destroying_) {
        c.live_ = true;
        c.RunStateChanged();
        c.WhenEnabled();
        if (!c.started_)
            scene_.QueueStart(c);
    }
}

Component& SceneObject::Attach(std::unique_ptr<Component> c, const std::vector<std::type_index>& types,
                               bool deliver) {
    Component& ref = *c;
    ref.object_ = this;
    ref.destroying_ = destroying_; // a component added to a doomed object goes with it
    components_.push_back(std::move(c));
    NoteChange();
    // Registered before delivery, so the component is already known to the scene when WhenCreated
    // runs.
    scene_.Register(ref, types);
    if (deliver)
        Deliver(ref);
    return ref;
}

SceneObject* SceneObject::FindChild(const std::string& name) const {
    for (const auto& ch : children_)
        if (ch->name_ == name && !ch->destroying_)
            return ch.get();
    return nullptr;
}

// Searches a child's whole subtree before its next sibling: with children A (holding X) and X, the
// X inside A is found first. A child being destroyed hides its subtree as well.
SceneObject* SceneObject::FindDescendant(const std::string& name) const {
    for (const auto& ch : children_) {
        if (ch->destroying_)
            continue;
        if (ch->name_ == name)
            return ch.get();
        if (SceneObject* d = ch->FindDescendant(name))
            return d;
    }
    return nullptr;
}

// Starts at the parent, so an object is not a child of itself; SetParent tests that case
// separately.
bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor)
            return true;
    return false;
}

std::size_t SceneObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_.roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this)
            return i;
    return 0;
}

void SceneObject::SetAsLastSibling() {
    auto& list = parent_ ? parent_->children_ : scene_.roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    if (it == list.end())
        return;
    if (it + 1 != list.end())
        NoteChange(); // drawn in a new place among its siblings
    // Shifts the later siblings forward without reordering them: moving A in [A, B, C] gives [B,
    // C, A].
    std::rotate(it, it + 1, list.end());
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
    if (parent == parent_)
        return;
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Log::Error("SceneObject: cannot parent {0} under its own descendant", name_);
        return;
    }
    // World values must be read before the move, since they depend on the old parent.
    Vec3 worldPos = transform_.position();
    float worldRot = transform_.rotation();
    Vec3 worldScale = transform_.lossyScale();
    // Both parents' child lists change, and this object's place.
    NoteChange();
    if (parent_)
        parent_->NoteChange();
    if (parent)
        parent->NoteChange();

    auto& from = parent_ ? parent_->children_ : scene_.roots_;
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    // Ownership is taken out first, as erasing a slot that still owned this object would delete
    // it.
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);
    auto& to = parent ? parent->children_ : scene_.roots_;
    to.push_back(std::move(self));
    parent_ = parent;
    if (parent)
        persistent_ = false;

    if (keepWorldPosition) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        Vec3 parentScale = parent ? parent->transform_.lossyScale() : Vec3::One();
        // Local scale is world scale divided by the parent's: 6 under a parent of 2 gives 3. Under
        // a parent scale of 0 the world value is used unchanged.
        auto safe = [](float a, float b) { return b != 0 ? a / b : a; };
        transform_.SetLocalScale({safe(worldScale.x, parentScale.x), safe(worldScale.y, parentScale.y),
                                  safe(worldScale.z, parentScale.z)});
    }
    // Comes last, so callbacks triggered by the new parent's active state see the final place and
    // transform.
    RefreshActive();
}

void SceneObject::KeepAcrossLoads() {
    if (parent_)
        SetParent(nullptr, true);
    // Set after the move, because only root objects may carry the flag.
    persistent_ = true;
}

} // namespace rt
