#pragma once
// The rows of the settings screen's second page ("更多选项"): one entry a row, in
// the order shown. A row's caption fits 7 characters and its note one short line
// (16 characters); the page holds MoreOptionsPageBuilder::kRoomForRows rows.
#include <functional>
#include <string>
#include <vector>

namespace game {

class MoreOptionRows final {
public:
    struct Row {
        std::string name; // names its objects: <name>Caption, <name>Note, <name>Choice<i>
        std::string caption;
        std::string note;                 // under the choices; may be empty
        std::vector<std::string> choices; // two or more
        std::function<int()> current;     // the chosen index
        std::function<void(int)> choose;  // saves the choice (the page then applies it to the scene)
    };

    static std::vector<Row> All();
    // A "关" / "开" row over a flag.
    static Row OffOn(std::string name, std::string caption, std::string note, bool (*on)(),
                     void (*set)(bool));
};

} // namespace game
