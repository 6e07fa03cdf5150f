#pragma once
// Conversions between the runtime's vectors and Box2D's. Used by the physics sources only.
#include "Runtime/Core/Handle.h"
#include "Runtime/Core/Math.h"

#include <box2d/b2_math.h>

#include <cstdint>

namespace rt {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 ToVec2(const b2Vec2& v) { return {v.x, v.y}; }

// A collider's handle travels in the fixture's user data, so the contact listener
// can name both sides without reaching into components.
static_assert(sizeof(std::uintptr_t) >= 8, "a handle needs 64 bits of user data");
inline std::uintptr_t PackHandle(HandleId id) {
    return (static_cast<std::uintptr_t>(id.index) << 32) | id.generation;
}
inline HandleId UnpackHandle(std::uintptr_t bits) {
    return {static_cast<std::uint32_t>(bits >> 32), static_cast<std::uint32_t>(bits & 0xFFFFFFFFu)};
}

} // namespace rt
