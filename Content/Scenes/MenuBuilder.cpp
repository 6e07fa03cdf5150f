/*
 * Lays out the title screen according to the saved progress. Completion flags are read from the
 * settings store, level by level in the order LevelOrder gives, with LevelPlans turning a scene
 * name into its level number. The outcome decides the line under the title, the wording of the
 * play button and the scene it opens. It is read while the scene is being built, so the labels
 * show the progress of that moment.
 */
#include "Content/Scenes/MenuBuilder.h"

#include "Content/Scenes/LevelPlans.h"
#include "Content/Scenes/MenuSceneBase.h"
#include "Content/Scenes/PadUiBuilder.h"
#include "Content/Scenes/SceneAudio.h"
#include "Content/Scenes/SettingsScreenBuilder.h"
#include "Content/UiKit.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/UI/Button.h"
#include "Runtime/UI/Image.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/LevelControl/LevelOrder.h"
#include "Script/LevelControl/QuitGame.h"
#include "Script/LevelControl/RunTally.h"
#include "Script/LevelControl/SimpleSceneButton.h"

namespace game {

namespace {

using ui::kGold;
using ui::kPale;
using ui::Place;

// The progress key the level-completion and level-select components share.
bool Completed(const LevelPlan& plan) {
    // A key that was never written reads as 0, so an unplayed level counts as not completed.
    return rt::SettingsStore::Instance().GetInt("LevelCompleted_" + std::to_string(plan.levelNumber), 0) == 1;
}

// For buttons that lead to another scene. Settings and quit start from a plain TextButton instead,
// because they act without naming a target scene.
rt::Button& SceneButton(rt::SceneObject& parent, const std::string& name, const std::string& text,
                        const Place& place, const std::string& art, const std::string& target) {
    rt::Button& button = ui::TextButton(parent, name, text, place, art);
    button.object().AddComponent<SimpleSceneButton>().targetScene = target;
    return button;
}

// Every level completed: the game has been played to its end.
bool Finished() {
    // Stops at the first level that is not completed. A listed scene without a plan also keeps the
    // game unfinished, whereas PlayTarget passes over such a scene.
    const auto& levels = LevelOrder::Levels();
    for (const std::string& scene : levels)
        if (const LevelPlan* plan = LevelPlans::Find(scene); !plan || !Completed(*plan))
            return false;
    // With no levels the loop finds nothing unfinished; this check keeps an empty order from
    // counting as a finished game.
    return !levels.empty();
}

} // namespace

// Order decides, not the furthest level reached: with levels 1 and 3 completed it returns the
// scene of level 2. An empty order yields an empty name.
std::string MenuBuilder::PlayTarget() {
    const auto& levels = LevelOrder::Levels();
    for (const std::string& scene : levels)
        if (const LevelPlan* plan = LevelPlans::Find(scene); plan && !Completed(*plan))
            return scene;
    return levels.empty() ? std::string() : levels.front();
}

void MenuBuilder::Build(rt::Scene& scene) {
    MenuSceneBase::Backdrop(scene, MenuSceneBase::kBackdropArt);
    MenuSceneBase::SideFish(scene);
    MenuSceneBase::Systems(scene, "MenuSystems");
    SceneAudio::Add(scene);

    auto& canvas = ui::ScreenCanvas(scene, "Canvas", 0);
    // Everything hangs from the centre, so that wide, tall and square screens all
    // show one compact column.
    auto& column =
        ui::Node(canvas, "MenuColumn",
                 {.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {0, 0}, .size = {900, 900}});
    ui::Picture(column, "TitleFish", "player_4",
                {.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {0, 385}, .size = {210, 131}});
    ui::Label(column, "Title", "小鱼大冒险",
              {.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {0, 262}, .size = {880, 130}}, 112,
              kGold);
    const Place subtitle{
        .anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {0, 172}, .size = {880, 50}};
    // Both texts say three levels in words, while the number passed to the total comes from
    // LevelOrder, so adding a level means rewording them.
    if (Finished()) {
        // A finished game says so where the subtitle stood; the buttons keep their look.
        auto& mark = ui::Label(
            column, "FinishedText",
            "已通关 · 三关总分 " +
                std::to_string(RunTally::Total(static_cast<int>(LevelOrder::Levels().size())).score),
            subtitle, 38, kGold);
        mark.outlineWidth = 3;
    } else {
        ui::Label(column, "Subtitle", "吃掉小鱼 · 长成大鱼 · 闯过三关", subtitle, 34, kPale, false);
    }

    const std::string play = PlayTarget();
    const LevelPlan* plan = LevelPlans::Find(play);
    // Compares addresses, which relies on Find pointing into the list All() returns rather than at
    // a copy. With level 1 completed the button offers to continue at level 2; once everything is
    // completed, play returns to the first level in order and the text is that of a fresh start.
    const bool started = plan && plan != &LevelPlans::All().front();
    const std::string playText =
        started ? "继续 · 第 " + std::to_string(plan->levelNumber) + " 关" : "开始游戏";
    // The four places step down by 128 with a height of 112, leaving 16 between buttons.
    const Place p1{.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {0, 60}, .size = {540, 112}};
    const Place p2{.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {0, -68}, .size = {540, 112}};
    const Place p3{.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {0, -196}, .size = {540, 112}};
    const Place p4{.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {0, -324}, .size = {540, 112}};
    // Takes the name already used for the label, so the text and the scene it opens cannot
    // disagree.
    SceneButton(column, "PlayButton", playText, p1, "button_orange", play);
    SceneButton(column, "LevelSelectButton", "选择关卡", p2, "button_blue", "LevelSelect");
    rt::Button& settings = ui::TextButton(column, "SettingsButton", "设置", p3, "button_green");
#ifndef __EMSCRIPTEN__ // a page is left with the browser's own controls
    rt::Button& quit = ui::TextButton(column, "QuitButton", "退出", p4, "button_grey");
    quit.object().AddComponent<QuitGame>();
#else
    (void)p4;
#endif
    // The panel is a child of the canvas, not the column, and is built after it, so that it lies
    // over the menu buttons when opened.
    SettingsScreenBuilder::OpenWith(settings, SettingsScreenBuilder::Build(canvas, false));
    PadUiBuilder::Build(
        scene, {.hints = PadUiBuilder::MenuHints(), .pausedHints = {}, .onlyWhileTimeStopped = false});
}

} // namespace game
