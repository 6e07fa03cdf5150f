#pragma once
// One save of the settings store, as it is handed to the writer: where it goes, the
// whole state of the store when it was asked for, and what changed since the save
// before it. The writer merges the changes into what is on disk, so that another
// run of the game on the same folder keeps the keys it wrote; the whole state is
// written only when there is nothing on disk to merge into.
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace rt {

struct SettingsChanges {
    using Value = std::variant<int, float>;

    std::string path;
    std::map<std::string, Value> state;
    std::map<std::string, std::optional<Value>> changed; // a new value, or nothing: deleted
    bool cleared = false;                                // every key was deleted first: those on disk go too

    // This save and a later one, written as one: the later state, both sets of changes.
    void Absorb(SettingsChanges&& later) {
        if (later.path != path || later.cleared) { // another file, or all of this one cleared since
            *this = std::move(later);
            return;
        }
        for (auto& [key, value] : later.changed)
            changed.insert_or_assign(key, std::move(value));
        state = std::move(later.state);
    }
};

} // namespace rt
