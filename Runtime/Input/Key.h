/*
 * Gives the input code one set of key values and the two functions that turn them into names and
 * back.
 */
#pragma once
// Key codes independent of the windowing library, with their display names.
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// The values run from 0 without gaps and index the name table in Key.cpp, so both must keep the
// same order. Count stays last, as it sizes that table.
enum class Key {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Tab,
    Backspace,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

const char* ToString(Key key);
std::optional<Key> KeyFromName(std::string_view name);

} // namespace rt
