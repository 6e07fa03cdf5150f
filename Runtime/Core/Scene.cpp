/*
 * Owns the tree of scene objects, runs the components' callbacks in registration order and deletes
 * what is to go. Components sit in one flat list with a parallel array of skip bytes, and in one
 * bucket per type. Leaving a list makes a null hole, so indexes hold while loops run, and Compact
 * closes the holes later. Destroy marks its target and queues it; Flush passes the queue to
 * DestroyNow, which runs the callbacks before it deletes anything. Scenes nest: the newest is
 * current until it is destroyed.
 */
#include "Runtime/Core/Scene.h"

#include "Runtime/Core/Internal/TimeControl.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/RoutineScheduler.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <algorithm>
#include <unordered_set>

namespace rt {

namespace {
Scene* gCurrent = nullptr;
} // namespace

Scene::Scene() : previous_(gCurrent) { gCurrent = this; }

Scene::~Scene() {
    // Clearing comes before the switch back, so destroy callbacks that ask for the current scene
    // still get this one.
    Clear();
    if (gCurrent == this)
        gCurrent = previous_;
}

Scene& Scene::Current() {
    if (!gCurrent) {
        Log::Error("Scene: no scene is running");
        std::abort();
    }
    return *gCurrent;
}

bool Scene::Exists() { return gCurrent != nullptr; }

// The parent's child list, or the root list, owns the new object; the caller gets a plain
// reference. A child takes over its parent's active state, while a root keeps its initial one.
SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    auto obj = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *obj;
    if (parent) {
        parent->NoteChange();
        ref.parent_ = parent;
        ref.activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(obj));
    } else {
        roots_.push_back(std::move(obj));
    }
    return ref;
}

void Scene::Register(Component& c, const std::vector<std::type_index>& types) {
    c.allIndex_ = all_.size();
    all_.push_back(&c);
    // all_ and allSkips_ must grow together, since one index serves both. A new component starts
    // as not running and is passed over until NoteRunState clears the bit.
    allSkips_.push_back(kNotRunning);
    for (const auto& t : types) {
        Bucket& b = index_[t];
        c.indexSlots_.push_back({&b, b.items.size(), b.added++});
        b.items.push_back(&c);
    }
}

void Scene::NoteRunState(const Component& c) {
    // A component that is not in the list, or has left it, may hold an index that now belongs to
    // another, so the slot must still point back to it.
    if (c.allIndex_ >= all_.size() || all_[c.allIndex_] != &c)
        return;
    unsigned char& bits = allSkips_[c.allIndex_];
    if (c.live_ && c.started_ && !c.destroying_)
        bits &= static_cast<unsigned char>(~kNotRunning);
    else
        bits |= kNotRunning;
}

void Scene::Unregister(Component& c) {
    if (c.allIndex_ < all_.size() && all_[c.allIndex_] == &c) {
        all_[c.allIndex_] = nullptr;
        // With all its skip bits set, a hole passes the loops' byte test and does not break up a
        // group of eight.
        allSkips_[c.allIndex_] = kSkipsAll;
        ++allHoles_;
    }
    for (auto& slot : c.indexSlots_) {
        auto* b = static_cast<Bucket*>(slot.bucket);
        if (slot.index < b->items.size() && b->items[slot.index] == &c) {
            b->items[slot.index] = nullptr;
            // Only the first hole enters the bucket, so it stands once in the list however many
            // follow.
            if (b->holes++ == 0)
                bucketsWithHoles_.push_back(b);
        }
    }
    c.indexSlots_.clear();
}

namespace {
// Loops skip holes for nothing but a test; closing them walks the whole list. So a
// list is closed up only once its holes are a quarter of it (order is kept): each
// closing then costs about what the holes it removes did, whatever the scene's size.
bool WorthCompacting(std::size_t holes, std::size_t size, bool always) {
    // With 100 entries, 24 holes give 96 and the list stays as it is; 25 give 100 and it is closed
    // up. With always set, one hole is enough.
    return holes > 0 && (always || holes * 4 >= size);
}
} // namespace

// Moves components to new positions and then repairs what refers to them: allIndex_, the skip
// bytes and the slots kept for each bucket.
void Scene::Compact(bool always) {
    if (WorthCompacting(allHoles_, all_.size(), always)) {
        std::erase(all_, nullptr);
        allSkips_.resize(all_.size());
        for (std::size_t i = 0; i < all_.size(); ++i) {
            // The index must be set before NoteRunState is called, which ignores a component whose
            // index does not lead back to it.
            all_[i]->allIndex_ = i;
            allSkips_[i] = all_[i]->skips_;
            NoteRunState(*all_[i]);
        }
        allHoles_ = 0;
    }
    std::erase_if(bucketsWithHoles_, [always](Bucket* b) {
        // A bucket with too few holes stays listed and is looked at again next time.
        if (!WorthCompacting(b->holes, b->items.size(), always))
            return false;
        std::erase(b->items, nullptr);
        for (std::size_t i = 0; i < b->items.size(); ++i)
            for (auto& slot : b->items[i]->indexSlots_)
                if (slot.bucket == b)
                    slot.index = i;
        b->holes = 0;
        return true;
    });
}

std::size_t Scene::componentCount() const {
    return static_cast<std::size_t>(std::count_if(all_.begin(), all_.end(), [](Component* c) { return c; }));
}

void Scene::QueueStart(Component& c) { pendingStart_.emplace_back(c); }

// Constructions may nest, and only the end of the outermost one delivers the creation callbacks. A
// null root means that the whole scene is gone through.
void Scene::EndConstruction(SceneObject* root) {
    if (constructing_ > 0)
        --constructing_;
    if (constructing_ > 0)
        return;
    // Deliver creation callbacks top-down, object by object.
    auto deliver = [&](auto& self, SceneObject& o) -> void {
        // An inactive object hides everything below it, so its children are not visited either.
        if (o.destroying_ || !o.activeInHierarchy_)
            return;
        // Callbacks may add components or children, which can move the vectors; indexes stay good
        // where iterators would not, and the size is read afresh so that additions are visited
        // too.
        for (std::size_t i = 0; i < o.components_.size(); ++i)
            o.Deliver(*o.components_[i]);
        for (std::size_t i = 0; i < o.children_.size(); ++i)
            self(self, *o.children_[i]);
    };
    if (root) {
        deliver(deliver, *root);
    } else {
        for (std::size_t i = 0; i < roots_.size(); ++i)
            deliver(deliver, *roots_[i]);
    }
}

void Scene::RunStarts() {
    // Starts may activate more components; they start in this pass too.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        // The reference gives null for a component deleted since it was queued. One that is not
        // live at this moment is skipped and leaves the queue with the rest.
        Component* c = pendingStart_[i].get();
        if (c && c->live_ && !c->started_ && !c->destroying_)
            ComponentCallbacks::Start(*c);
    }
    pendingStart_.clear();
}

namespace {
// Whether every byte of `bytes` has one of `bits` set (eight components at once).
bool AllHave(std::uint64_t bytes, unsigned char bits) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    const std::uint64_t v = bytes & (kOnes * bits);
    // Subtracting one from each byte sets the top bit of a zero byte (0x00 becomes 0xFF), and ~v
    // rules out bytes that had that bit already. A borrow can wrongly flag a byte only above a
    // real zero, so the overall answer stays right.
    return ((v - kOnes) & ~v & (kOnes << 7)) == 0; // no byte of v is zero
}
} // namespace

// The loops read the skip bits from a compact array first, eight at a time, so
// components without the callback, and those not running (inactive panels,
// components not started yet), cost no visit to their memory; the bits a base
// callback sets are copied back after each call.
template <unsigned char Skip, class Call> void Scene::RunEach(Call call) {
    constexpr unsigned char kIdle = Skip | kNotRunning;
    // The count is taken once, so components registered by a callback wait for the next run.
    const std::size_t n = all_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + 8 <= n) {
            std::uint64_t eight;
            std::memcpy(&eight, allSkips_.data() + i, sizeof eight);
            if (AllHave(eight, kIdle)) {
                // Seven here and one from the loop header make the eight.
                i += 7;
                continue;
            }
        }
        if (allSkips_[i] & kIdle)
            continue;
        // The skip byte may lack bits that the component already has, since a new slot records
        // only that it is not running; the component itself therefore has the last word.
        if (Component* c = all_[i]; c && !(c->skips_ & Skip) && c->live_ && c->started_ && !c->destroying_) {
            call(*c);
            // The callback may have taken the component out, which leaves null here, so the slot
            // is read again before c is touched. The not-running bit comes from the array, where
            // the call may just have changed it.
            if (Component* after = all_.size() > i ? all_[i] : nullptr; after == c)
                allSkips_[i] = static_cast<unsigned char>(c->skips_ | (allSkips_[i] & kNotRunning));
        }
    }
}

void Scene::RunPhysicsStep() {
    RunEach<Component::kSkipPhysics>([](Component& c) { c.PhysicsStep(); });
}

void Scene::RunFrame() {
    RunEach<Component::kSkipFrame>([](Component& c) { c.EveryFrame(); });
}

void Scene::RunLateFrame() {
    RunEach<Component::kSkipLate>([](Component& c) { c.LateFrame(); });
}

// Unlike the frame loops, this and BroadcastFocus also reach live components that have not started
// yet.
void Scene::BroadcastPause(bool paused) {
    const std::size_t n = all_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = all_[i]; c && c->live_ && !c->destroying_)
            c->OnApplicationPause(paused);
}

void Scene::BroadcastFocus(bool focused) {
    const std::size_t n = all_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = all_[i]; c && c->live_ && !c->destroying_)
            c->OnApplicationFocus(focused);
}

// Deletion waits for the next Flush, so pointers to the object stay usable until then. Only the
// top is queued; a later call for anything below it finds the mark and returns.
void Scene::Destroy(SceneObject& object) {
    if (object.destroying_)
        return;
    // Components are marked too, so from now on no loop, start, contact or routine reaches them.
    auto mark = [](auto& self, SceneObject& o) -> void {
        o.destroying_ = true;
        o.NoteChange();
        for (auto& c : o.components_) {
            c->destroying_ = true;
            c->RunStateChanged();
        }
        for (auto& ch : o.children_)
            self(self, *ch);
    };
    mark(mark, object);
    destroyObjects_.emplace_back(object);
}

void Scene::Destroy(Component& component) {
    if (component.destroying_)
        return;
    component.destroying_ = true;
    component.RunStateChanged();
    component.object().NoteChange();
    destroyComponents_.emplace_back(component);
}

// Until the time is up the object is not marked and goes on as usual. The clock is the one
// WaitSeconds uses: at time 10, a delay of 1.5 falls due at 11.5. A negative delay counts as zero.
void Scene::Destroy(SceneObject& object, float delaySeconds) {
    if (object.destroying_)
        return;
    delayed_.push_back({Ref<SceneObject>(object), TimeControl::state().time + std::max(0.0f, delaySeconds)});
}

void Scene::RunDelayedDestroys() {
    if (delayed_.empty())
        return;
    const double now = TimeControl::state().time;
    std::erase_if(delayed_, [&](DelayedDestroy& d) {
        // Entries whose object has gone, or is already going, are dropped, so a second delayed
        // call for one object does nothing.
        SceneObject* o = d.object.get();
        if (!o || o->destroying_)
            return true;
        if (now + 1e-9 < d.due)
            return false;
        Destroy(*o);
        return true;
    });
}

void Scene::DestroyImmediate(SceneObject& object) { DestroyNow({&object}, {}); }
void Scene::DestroyImmediate(Component& component) { DestroyNow({}, {&component}); }

// Works in strict order: collect, mark, call back, delete. Callbacks may destroy further things,
// so what is collected is held by references that turn null, and each is checked again before use.
void Scene::DestroyNow(std::vector<SceneObject*> tops, std::vector<Component*> loose) {
    std::vector<Component*> doomed;
    std::vector<Ref<SceneObject>> topRefs;
    auto collect = [&](auto& self, SceneObject& o) -> void {
        o.destroying_ = true;
        o.NoteChange();
        // An object's components come before those of its children, so the callbacks run from the
        // top down.
        for (auto& c : o.components_)
            doomed.push_back(c.get());
        for (auto& ch : o.children_)
            self(self, *ch);
    };
    for (SceneObject* o : tops) {
        topRefs.emplace_back(*o);
        collect(collect, *o);
    }
    std::vector<Ref<Component>> looseRefs;
    for (Component* c : loose) {
        looseRefs.emplace_back(*c);
        doomed.push_back(c);
        c->object().NoteChange();
    }
    if (!doomed.empty())
        ++deletions_;
    // Mark everything first, so callbacks below see the whole batch as going.
    std::vector<Ref<Component>> refs;
    refs.reserve(doomed.size());
    for (Component* c : doomed) {
        refs.emplace_back(*c);
        c->destroying_ = true;
        c->RunStateChanged();
    }
    for (auto& r : refs) {
        Component* c = r.get();
        if (!c)
            continue;
        // WhenDisabled goes only to a component that is live, and WhenDestroyed only to one that
        // was created.
        if (c->live_) {
            c->live_ = false; // going already: no loop reaches it
            c->WhenDisabled();
        }
        if (c->created_)
            c->WhenDestroyed();
        // The scheduler compares plain addresses, so this has to happen before the deletion below,
        // after which a new component could get the same address.
        RoutineScheduler::Current().StopAll(*c);
    }
    for (auto& r : looseRefs) {
        Component* c = r.get();
        if (!c)
            continue;
        auto& list = c->object_->components_;
        auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
        if (it != list.end())
            list.erase(it); // deletes the component
    }
    // Roots go in one pass over the root list, however many there are: with
    // thousands of roots, searching for each one made a big batch quadratic.
    std::unordered_set<const SceneObject*> goingRoots;
    for (auto& r : topRefs) {
        SceneObject* o = r.get();
        if (!o)
            continue;
        if (!o->parent_) {
            goingRoots.insert(o);
            continue;
        }
        auto& list = o->parent_->children_;
        auto it = std::find_if(list.begin(), list.end(), [o](const auto& p) { return p.get() == o; });
        if (it != list.end())
            list.erase(it); // deletes the object, its components and children
    }
    if (goingRoots.size() == 1) {
        const SceneObject* o = *goingRoots.begin();
        // The search runs from the back, which finds recently added roots soonest. A reverse
        // iterator's base lies one place after its element, hence the step before the erase: for
        // the last root it gives end() - 1.
        auto it = std::find_if(roots_.rbegin(), roots_.rend(), [o](const auto& p) { return p.get() == o; });
        if (it != roots_.rend())
            roots_.erase(std::next(it).base());
    } else if (!goingRoots.empty()) {
        // Moved out first: deleting an object may reach back into the root list.
        std::vector<std::unique_ptr<SceneObject>> going;
        std::erase_if(roots_, [&](std::unique_ptr<SceneObject>& p) {
            if (!goingRoots.contains(p.get()))
                return false;
            going.push_back(std::move(p));
            return true;
        });
    }
}

void Scene::Flush() {
    // Destroy callbacks may destroy more; keep going until nothing is queued.
    for (int round = 0; round < 16 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++round) {
        std::vector<SceneObject*> tops;
        for (auto& r : destroyObjects_)
            if (SceneObject* o = r.get())
                tops.push_back(o);
        std::vector<Component*> loose;
        // A component whose object is going too is left out, since it goes with that object and
        // would otherwise be collected twice.
        for (auto& r : destroyComponents_)
            if (Component* c = r.get(); c && !c->object_->destroying_)
                loose.push_back(c);
        // The queues are emptied before the callbacks run, so that whatever those destroy is kept
        // for the next round.
        destroyObjects_.clear();
        destroyComponents_.clear();
        // A top whose ancestor is also going is deleted with the ancestor.
        std::erase_if(tops, [&](SceneObject* o) {
            // If A, its child B and B's child C are all queued, only A is left.
            for (SceneObject* p = o->parent_; p; p = p->parent_)
                if (std::find(tops.begin(), tops.end(), p) != tops.end())
                    return true;
            return false;
        });
        DestroyNow(std::move(tops), std::move(loose));
    }
    Compact();
}

// Only the flag of a root counts: whatever lies below it stays or goes with it.
void Scene::UnloadNonPersistent() {
    std::vector<SceneObject*> tops;
    for (auto& r : roots_)
        if (!r->persistent_)
            tops.push_back(r.get());
    DestroyNow(std::move(tops), {});
    destroyObjects_.clear();
    destroyComponents_.clear();
    Flush();
}

// Takes persistent roots as well, and drops the delayed destroys and pending starts that
// UnloadNonPersistent leaves in place.
void Scene::Clear() {
    std::vector<SceneObject*> tops;
    for (auto& r : roots_)
        tops.push_back(r.get());
    DestroyNow(std::move(tops), {});
    destroyObjects_.clear();
    destroyComponents_.clear();
    delayed_.clear();
    pendingStart_.clear();
    Compact(true);
}

// Searches depth first, each object before its children and the roots in list order, and gives the
// first match or null. Inactive objects and those being destroyed are passed over together with
// all that is below them.
SceneObject* Scene::FindObject(const std::string& name) const {
    auto find = [&](auto& self, const SceneObject& o) -> SceneObject* {
        if (!o.activeInHierarchy_ || o.destroying_)
            return nullptr;
        if (o.name_ == name)
            return const_cast<SceneObject*>(&o);
        for (const auto& ch : o.children_)
            if (SceneObject* f = self(self, *ch))
                return f;
        return nullptr;
    };
    for (const auto& r : roots_)
        if (SceneObject* f = find(find, *r))
            return f;
    return nullptr;
}

// Walks in the same order and with the same exclusions as FindObject, but goes on below a match,
// so tagged children of a tagged object are listed too.
std::vector<SceneObject*> Scene::FindAllWithTag(const std::string& tag) const {
    std::vector<SceneObject*> out;
    auto find = [&](auto& self, const SceneObject& o) -> void {
        if (!o.activeInHierarchy_ || o.destroying_)
            return;
        if (o.tag_ == tag)
            out.push_back(const_cast<SceneObject*>(&o));
        for (const auto& ch : o.children_)
            self(self, *ch);
    };
    for (const auto& r : roots_)
        find(find, *r);
    return out;
}

SceneObject* Scene::FindWithTag(const std::string& tag) const {
    // The whole scene is walked even when the first object matches, so the cost does not depend on
    // where the match lies.
    auto all = FindAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

} // namespace rt
