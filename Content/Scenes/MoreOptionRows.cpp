/*
 * Turns saved options into a table that the settings page can draw without knowing any option:
 * each row pairs its texts with a callback that reads the current choice as an index and one that
 * saves a chosen index.
 */
#include "Content/Scenes/MoreOptionRows.h"

#include "Content/GameOptions.h"

namespace game {

std::vector<MoreOptionRows::Row> MoreOptionRows::All() {
    return {
        // name, caption, note, choices, current, choose; or OffOn(name, caption, note, get, set)
        OffOn("LargeHudText", "大号文字", "关卡开始时生效", GameOptions::LargeHudText,
              GameOptions::SetLargeHudText),
        OffOn("Rumble", "震动", "失去生命或被吞下时震动", GameOptions::Rumble, GameOptions::SetRumble),
        OffOn("LevelStars", "关卡星级", "选关按钮上显示星级", GameOptions::LevelStars,
              GameOptions::SetLevelStars),
        OffOn("KeepReplays", "保存回放", "每关最高分的一局，选关处回放", GameOptions::KeepReplays,
              GameOptions::SetKeepReplays),
        // Each language named in its own words; the screen changes at once.
        {"Language",
         "语言",
         "",
         {"中文", "English"},
         [] { return GameOptions::ShownLanguage() == Language::English ? 1 : 0; },
         [](int i) { GameOptions::SetLanguage(i == 1 ? Language::English : Language::Chinese); }},
    };
}

// The order of the two choices is the rule here: 0 is off and 1 is on, in both callbacks. The
// function pointers are copied into the lambdas, so a row stays usable after this call returns.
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
