#pragma once
// Box2D's contact listener. It runs inside b2World::Step (and inside Box2D calls
// that end contacts, such as destroying a fixture), where the world must not be
// changed, so it only notes which colliders began or stopped touching; the physics
// world hands the notes to components after the step.
#include "Runtime/Core/Handle.h"
#include "Runtime/Core/Math.h"

#include <box2d/b2_world_callbacks.h>

#include <vector>

class b2Contact;

namespace rt {

struct ContactNote {
    bool begin = false;
    bool trigger = false;
    HandleId a, b;                // the two colliders, in Box2D's fixture order
    b2Contact* contact = nullptr; // begins only; valid until the world changes again
    Vec2 velocityA, velocityB;    // begins only: the bodies' velocities before the step's solve
};

class ContactRecorder final : public b2ContactListener {
public:
    std::vector<ContactNote>& notes() { return notes_; }

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

private:
    void Note(b2Contact* contact, bool begin);

    std::vector<ContactNote> notes_;
};

} // namespace rt
