#pragma once
// For tests: the proof that the trigger trees pair as Box2D would. While it is on,
// every collider that joins a tree also gets a shadow, a Box2D sensor fixture of the
// same shape that weighs nothing and whose contacts no component hears. After each
// step the touching pairs the trees keep must be exactly the touching contacts of the
// shadows; a difference is logged as an error. Used by the physics sources only.
#include "Runtime/Core/Handle.h"

#include <cstdint>

class b2Body;
class b2Fixture;
class b2Shape;
class b2World;

namespace rt {

class TriggerPairs;

class TriggerTreeCheck final {
public:
    static bool on() { return state().on; }
    static void Set(bool on) { state().on = on; }
    // Touching pairs compared so far.
    static std::uint64_t compared() { return state().compared; }

    // A shadow carries its collider's handle with this bit set, which no handle has.
    static constexpr std::uint64_t kShadowBit = std::uint64_t{1} << 63;
    static bool IsShadow(std::uint64_t userData) { return (userData & kShadowBit) != 0; }

    static b2Fixture* MakeShadow(b2Body& body, const b2Shape& shape, int layer, HandleId collider);
    // The shadow takes the collider's refitted shape.
    static void Reshape(b2Fixture& shadow, const b2Shape& shape);
    static void Compare(b2World& world, const TriggerPairs& pairs);

private:
    struct State {
        bool on = false;
        std::uint64_t compared = 0;
    };
    static State& state() {
        static State s;
        return s;
    }
};

} // namespace rt
