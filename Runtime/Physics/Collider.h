#pragma once
// The shape of an object for the physics world. A collider joins the body on its
// object or on its nearest parent; without one it gets a static body of its own
// that follows the object. Its size follows the object's scale. A trigger on a layer
// that does not meet itself keeps its shape out of Box2D (TriggerLayers); every
// other collider is a Box2D fixture.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Handle.h"
#include "Runtime/Core/Math.h"
#include "Runtime/Physics/PhysicsMaterial.h"

#include <cstddef>
#include <cstdint>

class b2Body;
class b2Fixture;
class b2Shape;

namespace rt {

class PhysicsBody;

struct ColliderDef {
    Vec2 offset{};          // in the object's local units
    bool isTrigger = false; // reports overlaps, never pushes
    PhysicsMaterial material{};
};

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return def_.isTrigger; }
    void SetTrigger(bool trigger);
    const PhysicsMaterial& material() const { return def_.material; }
    void SetMaterial(const PhysicsMaterial& material);
    Vec2 offset() const { return def_.offset; }
    void SetOffset(Vec2 offset);

    // The body this collider moves with; null while it has a static body of its own
    // or is not in the world (disabled or inactive).
    PhysicsBody* attachedBody() const;
    bool inWorld() const { return box2dBody_ != nullptr; }
    int layer() const;

protected:
    explicit Collider(const ColliderDef& def) : def_(def) {}

    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenDestroyed() override;
    void WhenLayerChanged() override;

    // Where the shape sits in its body's frame, with the object's scale applied by
    // the concrete shape.
    struct ShapeFrame {
        Vec2 center;
        float angle = 0; // radians
        Vec2 scale{1, 1};
        bool operator==(const ShapeFrame&) const = default;
    };
    virtual bool round() const = 0; // a circle, else a polygon
    virtual void Refit(b2Shape& shape, const ShapeFrame& frame) const = 0;
    // The concrete shapes call this when their size changes.
    void ShapeChanged();

    static constexpr float kMinExtent = 0.0005f; // Box2D needs a positive area

private:
    friend class PhysicsWorld;
    friend class PhysicsBody;
    friend class TriggerLayers;
    friend class TriggerPairs;
    friend class TriggerTree;

    void Attach();
    void Detach();
    void BodyGone();
    void Sync();
    ShapeFrame ComputeFrame() const;
    void ApplyFrame(const ShapeFrame& frame);
    bool inTree() const { return box2dBody_ && !fixture_; }
    const b2Shape* shape() const; // null while not in the world
    // The body in the world Box2D steps, its body moved there first if the runtime moved it.
    b2Body& Box2DBody();
    void CreateFixture();
    void DestroyFixture();
    // Moves it between its layer's trigger tree and Box2D when it now belongs in the
    // other; true when it moved.
    bool Replace();
    // What its body tells it.
    void BodyMoved();
    void BodyOff();
    void BodyOn();
    void BodyRetyped();

    ColliderDef def_;
    b2Body* box2dBody_ = nullptr;    // the body it moves with, while in the world
    b2Fixture* fixture_ = nullptr;   // owned while in Box2D
    b2Body* ownBody_ = nullptr;      // owned: the static body of a collider without one
    std::uint32_t slot_ = 0;         // in its tree, or in the list of Box2D colliders of its layer
    int placedLayer_ = 0;            // the tree or list it is in
    std::uint32_t runtimePairs_ = 0; // touching pairs TriggerPairs keeps it in
    Ref<PhysicsBody> attached_;
    bool onBodyObject_ = false;
    bool polled_ = false; // no observer follows its shape: the world checks it every step
    std::size_t worldIndex_ = 0;
    ShapeFrame frame_;
    Vec2 ownPosition_;
    float ownRotation_ = 0;
};

} // namespace rt
