/*
 * Lays a table of rows out as a hidden page inside the settings box. Build makes the page, title,
 * rows and back button; ChoiceRowBuilder draws each caption with its choices and is handed the
 * row's callbacks, so this code never reads or saves an option itself. Nothing is connected to the
 * back button here: the caller must do that through the returned references.
 */
#include "Content/Scenes/MoreOptionsPageBuilder.h"

#include "Content/Scenes/ChoiceRowBuilder.h"
#include "Content/UiKit.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/SceneObject.h"
#include "Runtime/UI/Button.h"
#include "Runtime/UI/TextLabel.h"

namespace game {

MoreOptionsPageBuilder::Page MoreOptionsPageBuilder::Build(rt::SceneObject& box,
                                                           const std::vector<MoreOptionRows::Row>& rows,
                                                           const std::string& name) {
    auto& page = ui::Stretch(box, name);
    ui::Label(page, name + "Title", "更多选项",
              {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -34}, .size = {560, 80}}, 56,
              ui::kGold);
    // Too many rows are only logged, and still built further down the page.
    if (rows.size() > static_cast<std::size_t>(kRoomForRows))
        rt::Log::Warning("More options: {0} rows, room for {1}", rows.size(), kRoomForRows);
    constexpr float kColumnWidth = ChoiceRowBuilder::kColumnWidth;
    constexpr float kStep = ChoiceRowBuilder::kRowStep;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const MoreOptionRows::Row& row = rows[i];
        // Side by side a row at a time, so a few rows sit in the middle of the page.
        const float column = static_cast<float>(i % 2);
        const float line = static_cast<float>(i / 2);
        const ui::Place wide{
            .anchor = {0.5f, 1},
            .pivot = {0.5f, 1},
            .position = {(column - 0.5f) * (kColumnWidth + kColumnGap), -kTitleBand - line * kStep},
            .size = {kColumnWidth, kStep}};
        const ui::Place tall{.anchor = {0.5f, 1},
                             .pivot = {0.5f, 1},
                             .position = {0, -kTitleBand - static_cast<float>(i) * kStep},
                             .size = {kColumnWidth, kStep}};
        auto& node = ui::Node(page, row.name + "Row", wide);
        ui::ByOrientation(node, wide, tall);
        // Caption and choices are given the same height, so they stay level with each other.
        const float y = -ChoiceRowBuilder::kButtonHeight * 0.5f;
        ChoiceRowBuilder::Caption(node, row.name, row.caption, y, row.note);
        ChoiceRowBuilder::Choices(node, row.name, y, row.choices, row.current, row.choose);
    }
    rt::Button& back = ui::TextButton(page, name + "BackButton", "返回",
                                      {.anchor = {0.5f, 0},
                                       .pivot = {0.5f, 0},
                                       .position = {0, 26},
                                       .size = {340, ChoiceRowBuilder::kButtonHeight}},
                                      "button_blue");
    page.SetActive(false);
    return {page, back};
}

} // namespace game
