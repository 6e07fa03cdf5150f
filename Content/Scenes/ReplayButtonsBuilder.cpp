/*
 * Adds a replay button to the row of each listed level that has a stored replay, and one message
 * line below the rows. A press asks the replay session to play that level; if it refuses, its
 * reason goes into the shared message line. The reset dialog's confirm button gets a further
 * handler that deletes the replays and hides the buttons, so that dialog must exist before this
 * runs.
 */
#include "Content/Scenes/ReplayButtonsBuilder.h"

#include "Content/Replay/ReplaySession.h"
#include "Content/Replay/ReplayStore.h"
#include "Content/UiKit.h"
#include "Runtime/Core/SceneObject.h"
#include "Runtime/UI/Button.h"
#include "Runtime/UI/TextLabel.h"

namespace game {

void ReplayButtonsBuilder::Build(rt::SceneObject& column, const std::vector<const LevelPlan*>& levels,
                                 float top, float step) {
    // Sits 30 units below where one more row would be: with top 200, step 130 and three levels the
    // rows are at 200, 70 and -60, and the line is at -220.
    auto& message = ui::Label(column, "ReplayMessage", "",
                              {.anchor = {0.5f, 0.5f},
                               .pivot = {0.5f, 0.5f},
                               .position = {0, top - static_cast<float>(levels.size()) * step - 30},
                               .size = {900, 56}},
                              34, {1, 0.7f, 0.55f, 1});
    message.outlineWidth = 3;
    rt::Ref<rt::TextLabel> say = &message;
    std::vector<rt::Ref<rt::SceneObject>> buttons;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelPlan& plan = *levels[i];
        if (!ReplayStore::Has(plan.levelNumber))
            continue;
        // Uses the index in the full list, counting levels that were skipped, so a button stays
        // level with its own row.
        const float y = top - static_cast<float>(i) * step;
        rt::Button& button = ui::TextButton(
            column, "ReplayButton_" + plan.sceneName, "回放",
            {.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {510, y}, .size = {200, 110}},
            "button_grey");
        // Upright there is no room beside the level: the button sits on its right end.
        ui::ByOrientation(
            button.object(),
            {.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {510, y}, .size = {200, 110}},
            {.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {318, y}, .size = {130, 100}});
        buttons.emplace_back(&button.object());
        const int level = plan.levelNumber;
        button.onClick.Connect([say, level] {
            std::string why;
            if (!ReplaySession::Instance().Play(level, why) && say)
                say->text = why;
        });
    }
    // Clearing all saved data clears the replays too (the level select builds its dialog first).
    rt::SceneObject* canvas = column.parent();
    rt::SceneObject* confirm = canvas ? canvas->FindDescendant("ResetConfirmButton") : nullptr;
    // The handler copies the button list, so it is connected after the loop has filled it.
    if (auto* clear = confirm ? confirm->GetComponent<rt::Button>() : nullptr)
        clear->onClick.Connect([buttons, say] {
            ReplayStore::DeleteAll();
            for (const rt::Ref<rt::SceneObject>& b : buttons)
                if (b)
                    b->SetActive(false);
            if (say)
                say->text.clear();
        });
}

} // namespace game
