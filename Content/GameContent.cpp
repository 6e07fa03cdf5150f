#include "Content/GameContent.h"

#include "Content/Art/GameArt.h"
#include "Content/DeviceTemplates.h"
#include "Content/EventRows.h"
#include "Content/EventTemplates.h"
#include "Content/GameOptions.h"
#include "Content/GameTemplates.h"
#include "Content/Scenes/LevelBuilder.h"
#include "Content/Scenes/LevelPlans.h"
#include "Content/Scenes/LevelSelectBuilder.h"
#include "Content/Scenes/MenuBuilder.h"
#include "Content/Scenes/MenuSceneBase.h"
#include "Content/Scenes/PuzzleBuilder.h"
#include "Content/Sounds/GameSounds.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Physics/PhysicsWorld.h"
#include "Runtime/Render/SortingLayers.h"
#include "Script/LevelControl/LevelOrder.h"
#include "Script/Shared/PhysicsLayers.h"

namespace game {

void GameContent::Register(const LaunchOptions& options) {
    rt::SortingLayers::Define("Background", -100);
    rt::SortingLayers::Define("Fish", 10);
    rt::SortingLayers::Define("Player", 20);
    rt::SortingLayers::Define("Effects", 30);
    // Fish overlap one another all the time and nothing happens when they do: Box2D
    // need not pair them at all. Devices act on fish, the player and (the bully fish)
    // bullets, never on each other.
    rt::PhysicsWorld::SetLayerCollision(Layer::Fish, Layer::Fish, false);
    rt::PhysicsWorld::SetLayerCollision(Layer::Devices, Layer::Devices, false);
    // A level's end walls stop the player and nothing else.
    for (int layer : {Layer::Fish, Layer::Bullets, Layer::Devices, Layer::Puzzle, Layer::Walls})
        rt::PhysicsWorld::SetLayerCollision(Layer::Walls, layer, false);
    EventRows::Register();
    GameOptions::ApplyLanguage(); // the settings store is open by now
    GameTemplates::Register();
    EventTemplates::Register();
    DeviceTemplates::Register();
    PuzzleBuilder::Register();
    auto& scenes = rt::SceneManager::Instance();
    LevelPlans::RegisterEventLists();
    for (const LevelPlan& plan : LevelPlans::All())
        scenes.Register(plan.sceneName,
                        [&plan, options](rt::Scene& scene) { LevelBuilder::Build(scene, plan, options); });
    LevelOrder::SetLevels(LevelPlans::LevelSelectScenes());
    scenes.Register("Menu", [](rt::Scene& scene) { MenuBuilder::Build(scene); });
    scenes.Register("LevelSelect", [](rt::Scene& scene) { LevelSelectBuilder::Build(scene); });
}

void GameContent::Preload(const std::string& firstScene) {
    // Nothing is made here: worker threads start on it while the first scene takes
    // what it needs at once, painting or synthesising anything not started yet
    // itself. What the first scene shows goes first, on the shared pool: its
    // background, the small pictures, the effects. Then, on the background pool behind
    // every other thread, what no frame waits for: the scene's music (the longest to
    // make; it plays when made). Other scenes' backgrounds and music wait for the
    // scene that shows or plays them: each is megabytes held, a background takes
    // milliseconds to paint (in bands, on every thread free) and a track plays when made.
    const LevelPlan* plan = LevelPlans::Find(firstScene);
    const bool menu = firstScene == "Menu" || firstScene == "LevelSelect";
    if (plan)
        GameArt::Prefetch({plan->view.background});
    else if (menu)
        GameArt::Prefetch({MenuSceneBase::kBackdropArt});
    GameArt::PrefetchSmall();
    GameSounds::Prefetch(GameSounds::EffectNames());
    if (plan)
        GameSounds::Prefetch({plan->audio.music});
    else if (menu)
        GameSounds::Prefetch({MenuSceneBase::kMusic});
}

} // namespace game
