#include "Content/Scenes/MoreOptionRows.h"

#include "Content/GameOptions.h"

namespace game {

std::vector<MoreOptionRows::Row> MoreOptionRows::All() {
    return {
        // name, caption, note, choices, current, choose; or OffOn(name, caption, note, get, set)
        OffOn("KeepReplays", "保存回放", "每关最高分的一局，选关处回放", GameOptions::KeepReplays,
              GameOptions::SetKeepReplays),
    };
}

MoreOptionRows::Row MoreOptionRows::OffOn(std::string name, std::string caption, std::string note,
                                          bool (*on)(), void (*set)(bool)) {
    return {.name = std::move(name),
            .caption = std::move(caption),
            .note = std::move(note),
            .choices = {"关", "开"},
            .current = [on] { return on() ? 1 : 0; },
            .choose = [set](int i) { set(i == 1); }};
}

} // namespace game
