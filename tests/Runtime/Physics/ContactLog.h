/*
 * Turns the six trigger and contact callbacks into text entries that tests can count and compare.
 * Each callback passes through Note, which appends the entry first and runs the hook second; solid
 * contacts go through Solid before that, which keeps a copy of the collision.
 */
#pragma once
// A component that writes every contact callback it gets into a shared list, as
// "label:Phase:other", and can run a hook on each one.
#include "Runtime/Core/Component.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/Collision.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace physics_test {

class ContactLog final : public rt::Component {
public:
    // Not owned: the list must outlive the callbacks. Null turns logging off, while the hook still
    // runs.
    std::vector<std::string>* out = nullptr;
    std::string label;
    std::function<void(ContactLog&, const std::string& phase, rt::Collider& other)> hook;
    std::optional<rt::Collision> lastCollision;

protected:
    void TriggerBegin(rt::Collider& o) override { Note("TriggerBegin", o); }
    void TriggerStay(rt::Collider& o) override { Note("TriggerStay", o); }
    void TriggerEnd(rt::Collider& o) override { Note("TriggerEnd", o); }
    void ContactBegin(const rt::Collision& k) override { Solid("ContactBegin", k); }
    void ContactStay(const rt::Collision& k) override { Solid("ContactStay", k); }
    void ContactEnd(const rt::Collision& k) override { Solid("ContactEnd", k); }

private:
    void Solid(const std::string& phase, const rt::Collision& k) {
        // Stored before Note, so the hook already sees this collision.
        lastCollision = k;
        Note(phase, *k.other());
    }
    void Note(const std::string& phase, rt::Collider& other) {
        if (out)
            out->push_back(label + ":" + phase + ":" + other.name());
        // Kept last because a hook may destroy this component; no member is touched after it
        // returns.
        if (hook)
            hook(*this, phase, other);
    }
};

inline int Count(const std::vector<std::string>& log, const std::string& entry) {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

} // namespace physics_test
