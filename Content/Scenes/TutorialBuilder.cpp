#include "Content/Scenes/TutorialBuilder.h"

#include "Content/ControlSettings.h"
#include "Content/GameOptions.h"
#include "Content/Scenes/LevelHudBuilder.h"
#include "Content/Scenes/TutorialPages.h"
#include "Content/TutorialCatalog.h"
#include "Content/UiKit.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/UI/Button.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/Image.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/Slider.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/Tutorial/TipCardSeeThrough.h"
#include "Script/Tutorial/TipCardSlots.h"
#include "Script/Tutorial/TutorialManager.h"
#include "Script/Tutorial/TutorialSystem.h"

namespace game {

namespace {

using ui::Place;

using ui::kGold;
using ui::kPale;

// Above the level's canvases and its fade mask, so that neither the intro title
// nor the mask ever covers the first-run tutorial.
constexpr int kFirstRunSortOrder = 10010;
// Below the level's canvas: pause, game-over and level-complete panels cover a tip.
constexpr int kTipSortOrder = -10;
constexpr rt::Vec2 kTipSize{860, 380};

void BuildFirstRun(rt::Scene& scene) {
    auto& canvas = ui::ScreenCanvas(scene, "TutorialCanvas", kFirstRunSortOrder);
    auto& system = canvas.AddComponent<TutorialSystem>();

    auto& root = ui::Stretch(canvas, "FirstRunTutorial");
    ui::Dim(root, "FirstRunTutorialDim", 0.6f);
    // A second layer of the panel under the box makes it opaque: nothing under it
    // (the level's title, held while time stands still) shows through its text.
    ui::Panel(root, "FirstRunTutorialBacking",
              {.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {0, 0}, .size = {920, 820}});
    auto& box =
        ui::Panel(root, "FirstRunTutorialBox",
                  {.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {0, 0}, .size = {920, 820}})
            .object();
    for (rt::SceneObject* page : TutorialPages::Build(box))
        system.tutorialSteps.emplace_back(page);

    auto& progress =
        ui::Bar(box, "TutorialProgressBar",
                {.anchor = {0.5f, 0}, .pivot = {0.5f, 0.5f}, .position = {-70, 170}, .size = {700, 22}},
                {1, 0.75f, 0.3f, 1});
    system.progressSlider = &progress;
    const Place left{.anchor = {0, 0}, .pivot = {0, 0}, .position = {48, 34}, .size = {300, 110}};
    const Place right{.anchor = {1, 0}, .pivot = {1, 0}, .position = {-48, 34}, .size = {300, 110}};
    system.prevButton = &ui::TextButton(box, "TutorialPrevButton", "上一页", left, "button_grey").object();
    system.nextButton = &ui::TextButton(box, "TutorialNextButton", "下一页", right, "button_blue").object();
    system.startButton =
        &ui::TextButton(box, "TutorialStartButton", "开始游戏", right, "button_orange").object();

    root.SetActive(false); // opened by the tutorial system on a first run
    system.tutorialUI = &root;
}

rt::RectPlacement Slot(rt::Vec2 anchor, rt::Vec2 pivot, rt::Vec2 position) {
    return {.anchorMin = anchor, .anchorMax = anchor, .pivot = pivot, .size = kTipSize, .position = position};
}

// The tip panel: a card clear of the satiety gauge and the event display above and
// of the touch controls in the corners. Low on the screen, its bottom edge sits 24
// units up on a wide phone (966 units tall), 68 on a 16:9 screen and 400 upright
// (1920 tall), above the stick. A card that would appear over the player goes to
// its high place instead: sideways just below the side panels (192 units down),
// where the event display would lie under it, so only while no event is shown;
// upright just below the puzzle's lens under the event display (584 down). With
// the HUD's large texts the panels reach 282 down and the event display 216: the
// card tries just under the event display first, which clears the side panels on
// the wider screens, then under the panels; upright it goes under the lens (696
// down). Its close button is 110 units tall, 48 px on the smallest phone.
void BuildTipPanel(rt::SceneObject& holder, TutorialManager& manager) {
    // The see-through's own group sits above the card's, which the manager fades.
    auto& layer = ui::Stretch(holder, "TutorialPanelLayer");
    layer.AddComponent<rt::CanvasGroup>();
    auto& seeThrough = layer.AddComponent<TipCardSeeThrough>();
    const rt::RectPlacement low = Slot({0.5f, 0.394f}, {0.5f, 0}, {0, -357});
    auto& card =
        ui::Node(layer, "TutorialPanel",
                 {.anchor = low.anchorMin, .pivot = low.pivot, .position = low.position, .size = kTipSize});
    card.AddComponent<rt::CanvasGroup>();
    auto& slots = card.AddComponent<TipCardSlots>();
    const bool large = GameOptions::LargeHudText();
    slots.landscape = {low, Slot({0.5f, 1}, {0.5f, 1}, {0, -LevelHudBuilder::SidePanelsBottom(large) - 18})};
    if (large)
        slots.landscape.insert(slots.landscape.begin() + 1,
                               Slot({0.5f, 1}, {0.5f, 1}, {0, -LevelHudBuilder::EventBarBottom(large) - 18}));
    // The lens hangs 12 under the band and is 200 tall.
    slots.portrait = {low, Slot({0.5f, 1}, {0.5f, 1}, {0, -LevelHudBuilder::UprightBandBottom(large) - 228})};
    // The magnifier's canvas is drawn over the tips'.
    slots.keepClearOf = {"EventDisplay", "Magnifier"};
    if (large) // the place under the event display meets them on a narrow screen
        for (const char* panel : {"ScorePanel", "StatusPanel", "PauseButton"})
            slots.keepClearOf.emplace_back(panel);
    seeThrough.card = &rt::RectTransform::On(card);
    auto& back =
        ui::Panel(card, "TutorialPanelBack",
                  {.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {0, 0}, .size = kTipSize});
    back.raycastTarget = false; // play goes on around and under it
    back.color = {1, 1, 1, 0.94f};

    auto& image = ui::Picture(card, "TutorialPanelImage", "event_badge",
                              {.anchor = {0, 1}, .pivot = {0, 1}, .position = {28, -70}, .size = {190, 150}});
    image.preserveAspect = true;
    manager.tutorialImage = &image;
    auto& title =
        ui::Label(card, "TutorialPanelTitle", "",
                  {.anchor = {0, 1}, .pivot = {0, 1}, .position = {238, -22}, .size = {594, 54}}, 40, kGold);
    title.alignment = rt::TextAlignment::MiddleLeft;
    manager.titleText = &title;
    auto& description = ui::Label(
        card, "TutorialPanelDescription", "",
        {.anchor = {0, 1}, .pivot = {0, 1}, .position = {238, -82}, .size = {594, 150}}, 30, kPale, false);
    description.alignment = rt::TextAlignment::TopLeft;
    manager.descriptionText = &description;
    // A phone has no keys to name: there the button alone closes a tip.
    if (ControlSettings::Current() != ControlMode::Joystick) {
        auto& hint = ui::Label(card, "TutorialCloseHint", "",
                               {.anchor = {0, 0}, .pivot = {0, 0}, .position = {238, 26}, .size = {330, 48}},
                               28, {0.7f, 0.85f, 1, 0.9f}, false);
        hint.alignment = rt::TextAlignment::MiddleLeft;
        manager.closeHintText = &hint;
    }
    auto& close = ui::TextButton(
        card, "TutorialCloseButton", "知道了",
        {.anchor = {1, 0}, .pivot = {1, 0}, .position = {-26, 20}, .size = {220, 110}}, "button_green");
    close.onClick.Connect(manager, [] {
        if (TutorialManager* m = TutorialManager::Instance())
            m->CloseTutorial();
    });
    manager.tutorialPanel = &card;
}

void BuildManager(rt::Scene& scene) {
    auto& holder = ui::ScreenCanvas(scene, "TutorialManager", kTipSortOrder);
    auto& manager = holder.AddComponent<TutorialManager>();
    manager.tutorialCollection = TutorialCatalog::Collection();
    manager.levelsOnly = true; // the tip panel is drawn under the menus' buttons
    BuildTipPanel(holder, manager);
}

} // namespace

void TutorialBuilder::Build(rt::Scene& scene) {
    BuildFirstRun(scene);
    // The manager of the first level played stays for the whole run; building
    // another only for it to remove itself would waste the work.
    if (!TutorialManager::Instance())
        BuildManager(scene);
}

} // namespace game
