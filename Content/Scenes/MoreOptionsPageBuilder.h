#pragma once
// The settings screen's second page: a row per entry of a table, built in the
// settings box over the main page (which the screen hides while it shows), in two
// columns on a landscape screen and one when held upright, with its own way back.
#include "Content/Scenes/MoreOptionRows.h"

#include <string>
#include <vector>

namespace rt {
class Button;
class SceneObject;
} // namespace rt

namespace game {

class MoreOptionsPageBuilder final {
public:
    static constexpr float kTitleBand = 130; // the title at the top of the box
    static constexpr float kCloseBand = 160; // the way back at its bottom
    static constexpr float kColumnGap = 80;
    // Rows the page holds at every screen size: three a column side by side, six stacked.
    static constexpr int kRoomForRows = 6;

    struct Page {
        rt::SceneObject& page; // "<name>", hidden
        rt::Button& back;      // "<name>BackButton"
    };
    static Page Build(rt::SceneObject& box, const std::vector<MoreOptionRows::Row>& rows,
                      const std::string& name = "MoreOptionsPage");
};

} // namespace game
