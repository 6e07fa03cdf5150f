#pragma once
// One save of the settings store, as it is handed to the writer: where it goes and
// the whole state of the store when the save was asked for.
#include <map>
#include <string>
#include <variant>

namespace rt {

struct SettingsChanges {
    using Value = std::variant<int, float>;

    std::string path;
    std::map<std::string, Value> state;

    // This save and a later one waiting together become one: the later state wins.
    void Absorb(SettingsChanges&& later) { *this = std::move(later); }
};

} // namespace rt
