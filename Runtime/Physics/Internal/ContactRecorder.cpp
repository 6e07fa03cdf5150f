/*
 * Turns Box2D's begin and end callbacks into notes, appended in the order they arrive. Both
 * callbacks go through Note, which reads the colliders' handles from the fixtures' user data and
 * resolves neither, so no component is touched during the step.
 */
#include "Runtime/Physics/Internal/ContactRecorder.h"

#include "Runtime/Physics/Internal/Box2DConvert.h"
#include "Runtime/Physics/Internal/TriggerTreeCheck.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

namespace rt {

void ContactRecorder::BeginContact(b2Contact* contact) { Note(contact, true); }
void ContactRecorder::EndContact(b2Contact* contact) { Note(contact, false); }

void ContactRecorder::Note(b2Contact* contact, bool begin) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    // A shadow stands for a trigger kept in a tree, whose pairs TriggerPairs reports; noting it
    // here would report them twice.
    if (TriggerTreeCheck::IsShadow(fa->GetUserData().pointer) ||
        TriggerTreeCheck::IsShadow(fb->GetUserData().pointer))
        return;
    ContactNote& n = notes_.emplace_back();
    n.begin = begin;
    n.trigger = fa->IsSensor() || fb->IsSensor();
    n.a = UnpackHandle(fa->GetUserData().pointer);
    n.b = UnpackHandle(fb->GetUserData().pointer);
    if (begin) {
        // Read now: after the step the solver has already absorbed the impact.
        n.contact = contact;
        n.velocityA = ToVec2(fa->GetBody()->GetLinearVelocity());
        n.velocityB = ToVec2(fb->GetBody()->GetLinearVelocity());
    }
}

} // namespace rt
