/*
 * Builds Box2D fixtures that mirror tree colliders, copies later shape changes into them, and
 * compares the two sets of touching pairs. Both sides are reduced to ordered pairs of handle bits,
 * so they can be sorted and compared as plain lists. The comparison only counts and logs: it
 * changes neither the contacts nor the kept pairs.
 */
#include "Runtime/Physics/Internal/TriggerTreeCheck.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/Internal/Box2DConvert.h"
#include "Runtime/Physics/Internal/TriggerPairs.h"
#include "Runtime/Physics/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace rt {

namespace {

using Pair = std::pair<std::uint64_t, std::uint64_t>;

std::uint64_t Bits(HandleId id) { return (std::uint64_t{id.index} << 32) | id.generation; }

// Either side may list a pair as (a, b) or (b, a); the smaller value goes first, so slots 7 and 3
// give (3, 7) both ways.
Pair Sorted(HandleId a, HandleId b) {
    std::uint64_t x = Bits(a), y = Bits(b);
    return x < y ? Pair{x, y} : Pair{y, x};
}

std::string Named(const Pair& p) {
    auto name = [](std::uint64_t bits) {
        auto* c = static_cast<Collider*>(HandleTable::Resolve(UnpackHandle(bits)));
        return c ? c->name() : std::string("(gone)");
    };
    return name(p.first) + " and " + name(p.second);
}

} // namespace

b2Fixture* TriggerTreeCheck::MakeShadow(b2Body& body, const b2Shape& shape, int layer, HandleId collider) {
    b2FixtureDef fd;
    fd.shape = &shape;
    // Box2D weighs a body anew only for a fixture with positive density, so zero leaves the mass
    // it was given.
    fd.density = 0;
    fd.isSensor = true;
    fd.filter.categoryBits = PhysicsWorld::FilterLayer(layer);
    fd.userData.pointer = PackHandle(collider) | kShadowBit;
    return body.CreateFixture(&fd);
}

// Overwrites the shape in place, so the fixture keeps its contacts; both shapes must be of the
// same type, as the casts go unchecked.
void TriggerTreeCheck::Reshape(b2Fixture& shadow, const b2Shape& shape) {
    if (shape.GetType() == b2Shape::e_circle)
        *static_cast<b2CircleShape*>(shadow.GetShape()) = static_cast<const b2CircleShape&>(shape);
    else
        *static_cast<b2PolygonShape*>(shadow.GetShape()) = static_cast<const b2PolygonShape&>(shape);
    b2Body* body = shadow.GetBody();
    body->SetTransform(body->GetPosition(), body->GetAngle()); // refits its broad-phase box
}

void TriggerTreeCheck::Compare(b2World& world, const TriggerPairs& pairs) {
    std::vector<Pair> box2d;
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        const UserBits a = c->GetFixtureA()->GetUserData().pointer;
        const UserBits b = c->GetFixtureB()->GetUserData().pointer;
        // One shadow is enough: its partner may be an ordinary fixture. Contacts between two
        // ordinary fixtures are not the trees' concern.
        if (c->IsTouching() && (IsShadow(a) || IsShadow(b)))
            box2d.push_back(Sorted(UnpackHandle(a & ~kShadowBit), UnpackHandle(b & ~kShadowBit)));
    }
    std::vector<Pair> trees;
    pairs.ForEach(
        [&](const Collider& a, const Collider& b) { trees.push_back(Sorted(a.handleId(), b.handleId())); });
    // Contact order and pair order differ, and set_difference needs sorted input.
    std::sort(box2d.begin(), box2d.end());
    std::sort(trees.begin(), trees.end());
    state().compared += box2d.size();
    if (box2d == trees)
        return;
    // Repeats count: a pair held twice on one side and once on the other is reported once.
    std::vector<Pair> onlyTrees, onlyBox2D;
    std::set_difference(trees.begin(), trees.end(), box2d.begin(), box2d.end(),
                        std::back_inserter(onlyTrees));
    std::set_difference(box2d.begin(), box2d.end(), trees.begin(), trees.end(),
                        std::back_inserter(onlyBox2D));
    for (const Pair& p : onlyTrees)
        Log::Error("TriggerTreeCheck: {0} touch in the trees only", Named(p));
    for (const Pair& p : onlyBox2D)
        Log::Error("TriggerTreeCheck: {0} touch in Box2D only", Named(p));
}

} // namespace rt
