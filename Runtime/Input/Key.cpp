/*
 * Turns keys into names and names into keys through one table indexed by the key's value. ToString
 * looks up by position and KeyFromName searches from the front, so a name given out by the first
 * is read back by the second.
 */
#include "Runtime/Input/Key.h"

#include <array>

namespace rt {

namespace {
// Entry i has to name the Key of value i: A is 1, Z is 26, Alpha0 is 27, Space is 37. A key added
// to the enum needs its name at the same place here. Too many names do not compile, but a missing
// one does and leaves a null pointer at the end, which KeyFromName would then compare with.
constexpr std::array<const char*, static_cast<int>(Key::Count)> kNames = {"None",        "A",
                                                                          "B",           "C",
                                                                          "D",           "E",
                                                                          "F",           "G",
                                                                          "H",           "I",
                                                                          "J",           "K",
                                                                          "L",           "M",
                                                                          "N",           "O",
                                                                          "P",           "Q",
                                                                          "R",           "S",
                                                                          "T",           "U",
                                                                          "V",           "W",
                                                                          "X",           "Y",
                                                                          "Z",           "Alpha0",
                                                                          "Alpha1",      "Alpha2",
                                                                          "Alpha3",      "Alpha4",
                                                                          "Alpha5",      "Alpha6",
                                                                          "Alpha7",      "Alpha8",
                                                                          "Alpha9",      "Space",
                                                                          "Return",      "Escape",
                                                                          "Tab",         "Backspace",
                                                                          "LeftShift",   "RightShift",
                                                                          "LeftControl", "RightControl",
                                                                          "LeftAlt",     "RightAlt",
                                                                          "UpArrow",     "DownArrow",
                                                                          "LeftArrow",   "RightArrow",
                                                                          "F1",          "F2",
                                                                          "F3",          "F4",
                                                                          "F5",          "F6",
                                                                          "F7",          "F8",
                                                                          "F9",          "F10",
                                                                          "F11",         "F12"};
} // namespace

// Returns a string literal, so the pointer stays valid for the whole run and is not the caller's
// to free.
const char* ToString(Key key) {
    // The unsigned cast makes a negative value huge, so the one upper bound below covers both
    // ends. Key::Count gives "None" as well.
    auto i = static_cast<std::size_t>(key);
    return i < kNames.size() ? kNames[i] : "None";
}

// Compares whole names, and case counts: "space" does not find Space. An empty name finds nothing,
// as no entry is empty. "None" is found and gives Key::None, which is not the same as no result.
std::optional<Key> KeyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i])
            return static_cast<Key>(i);
    return std::nullopt;
}

} // namespace rt
