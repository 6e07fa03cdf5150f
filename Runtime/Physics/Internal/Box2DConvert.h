#pragma once
// Conversions between the runtime's vectors and Box2D's. Used by the physics sources only.
#include "Runtime/Core/Handle.h"
#include "Runtime/Core/Math.h"

#include <box2d/b2_math.h>
#include <box2d/b2_settings.h>

#include <cstdint>

namespace rt {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 ToVec2(const b2Vec2& v) { return {v.x, v.y}; }

// A collider's handle travels in the fixture's user data, so the contact listener
// can name both sides without reaching into components.
// The web build's Box2D has user data of 64 bits of its own (web/box2d), since its
// pointers have 32.
using UserBits = decltype(b2FixtureUserData::pointer);
static_assert(sizeof(UserBits) >= 8, "a handle needs 64 bits of user data");
inline UserBits PackHandle(HandleId id) { return (static_cast<UserBits>(id.index) << 32) | id.generation; }
inline HandleId UnpackHandle(UserBits bits) {
    return {static_cast<std::uint32_t>(bits >> 32), static_cast<std::uint32_t>(bits & 0xFFFFFFFFu)};
}

} // namespace rt
