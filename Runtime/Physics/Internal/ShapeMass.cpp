#include "Runtime/Physics/Internal/ShapeMass.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

namespace rt {

ShapeMass::ShapeMass() : world_(std::make_unique<b2World>(b2Vec2(0, 0))) {
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.enabled = false; // no broad phase: only its fixture list and mass are used
    body_ = world_->CreateBody(&bd);
}

ShapeMass::~ShapeMass() = default;

b2MassData ShapeMass::Of(const std::vector<const b2Shape*>& shapes, bool fixedRotation) {
    body_->SetFixedRotation(fixedRotation);
    fixtures_.clear();
    for (const b2Shape* shape : shapes) {
        b2FixtureDef fd;
        fd.shape = shape;
        fd.density = 1; // as every collider's fixture has
        fixtures_.push_back(body_->CreateFixture(&fd));
    }
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    for (b2Fixture* f : fixtures_)
        body_->DestroyFixture(f);
    return md;
}

} // namespace rt
