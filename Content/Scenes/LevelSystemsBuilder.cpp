/*
 * Creates the managers that run a level and wires them to what is already there. The player and
 * the HUD are read from the LevelContext, so both must be filled in before Build runs; in return
 * level.systems is set for later users of the context. The score, scene-type and UI keepers get
 * objects of their own, while the managers that belong to this one level share GameSystems.
 */
#include "Content/Scenes/LevelSystemsBuilder.h"

#include "Content/GameOptions.h"
#include "Content/Sounds/GameSounds.h"
#include "Content/TemplateKit.h"
#include "Runtime/Core/ResourceStore.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/UI/Button.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/Event/EventManager.h"
#include "Script/Event/FishDisguiseManager.h"
#include "Script/Event/UIManager.h"
#include "Script/FloatingText/FloatingTextManager.h"
#include "Script/FloatingText/FloatingTextStyle.h"
#include "Script/GameManager.h"
#include "Script/LevelControl/LevelCompletionManager.h"
#include "Script/LevelControl/RunTally.h"
#include "Script/LevelControl/SceneTypeManager.h"
#include "Script/Maze/BigFish.h"
#include "Script/Player/PlayerController.h"
#include "Script/SceneTransitionManager.h"
#include "Script/ScoreManager.h"

namespace game {

void LevelSystemsBuilder::Build(LevelContext& level) {
    const LevelPlan& plan = level.plan;
    const LevelHud& hud = level.hud;

    // The persistent keepers (a later scene's copies remove themselves).
    level.scene.CreateObject("SceneTypeManager").AddComponent<SceneTypeManager>();
    level.scene.CreateObject("ScoreManager").AddComponent<ScoreManager>();
    auto& uiManager = level.scene.CreateObject("UIManager").AddComponent<UIManager>();
    uiManager.maxLivesDisplay = plan.rules.maxLivesDisplay;

    auto& systems = level.scene.CreateObject("GameSystems");
    // A plain pointer to an object created in the scene; code that needs the shared object through
    // the context has to run after this line.
    level.systems = &systems;
    auto& game = systems.AddComponent<GameManager>();
    game.player = level.player;
    game.sizeIncreaseAmount = plan.player.sizeIncreaseAmount;
    game.eatFishSound = GameSounds::Later("eat");
    game.hitSound = GameSounds::Later("life_lost");
    game.levelUpSound = GameSounds::Later("levelup");
    game.gameOverSound = GameSounds::Later("gameover");
    game.pausePanel = hud.pausePanel;
    game.gameOverPanel = hud.gameOverPanel;
    game.gameOverHint = hud.gameOverHint;
    game.continueButton = hud.resume;
    game.pauseButton = hud.pause;
    // The restart and back buttons follow one numbering: no suffix is the game-over panel, 2 the
    // pause panel, 3 the level-complete panel. Keep the two groups in step when a panel is added.
    game.restartButton = hud.overRestart;
    game.restartButton2 = hud.pauseRestart;
    game.restartButton3 = hud.completeRestart;
    game.NextLevelButton = hud.next;
    game.BackToLevelSelectButton = hud.overBack;
    game.BackToLevelSelectButton2 = hud.pauseBack;
    game.BackToLevelSelectButton3 = hud.completeBack;

    // The ending goes back to the menu rather than to the level select.
    if (plan.finale)
        game.nextSceneName = "Menu";

    auto& completion = systems.AddComponent<LevelCompletionManager>();
    // The menu reads completion under a key ending in this same plan number, and the tally below
    // gets it too, so all three have to go on using plan.levelNumber.
    completion.currentLevelNumber = plan.levelNumber;
    completion.targetScore = plan.rules.targetScore;
    completion.targetScoreText = hud.targetScoreText;
    completion.levelCompletePanel = hud.completePanel;
    completion.levelCompleteSound = GameSounds::Later("success");
    auto& tally = systems.AddComponent<RunTally>();
    tally.levelNumber = plan.levelNumber;
    // Only a level with the big fish leads into the belly scene; in the others handsOverTo keeps
    // its default.
    if (plan.devices.bigFish.enabled)
        tally.handsOverTo = BigFish::kBellyScene;

    systems.AddComponent<FishDisguiseManager>();
    auto& events = systems.AddComponent<EventManager>();
    events.TestMode = level.options.testMode;
    events.eventTriggerSound = GameSounds::Later("event");
    events.eventNameText = hud.eventName;
    events.eventTimerText = hud.eventTimer;
    events.eventImage = hud.eventImage;
    events.eventTimeBar1 = hud.bar1;
    events.eventTimeBar2 = hud.bar2;
    events.TimeBar = hud.timeBar;
    // The same player the game manager was given above, so events and scoring act on one fish.
    events.playerController = level.player;

    auto& texts = systems.AddComponent<FloatingTextManager>();
    texts.floatingTextPrefab = Template("FloatingText");
    texts.styleConfig =
        rt::ResourceStore::Instance().LoadAsset<FloatingTextStyle>(FloatingTextStyle::kAssetName);
    // The style may fail to load; the check then skips the enlargement, since copying it would
    // dereference null.
    if (texts.styleConfig && GameOptions::LargeHudText()) {
        // A copy: the stored style is every level's.
        auto larger = std::make_shared<FloatingTextStyle>(*texts.styleConfig);
        // Scaling the shared style in place would compound from level to level: a size of 40 would
        // be 50 in the first and 62.5 in the next. On a copy it is 50 each time.
        larger->fontSize *= 1.25f;
        texts.styleConfig = larger;
    }
    // The HUD's canvas reference can be empty; manualCanvas then stays as the component set it.
    if (rt::SceneObject* canvas = hud.floatingTextCanvas.get())
        texts.manualCanvas = canvas->GetComponent<rt::Canvas>();

    auto& transition = systems.AddComponent<SceneTransitionManager>();
    transition.transitionText = hud.transitionText;
}

} // namespace game
