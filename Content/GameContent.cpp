#include "Content/GameContent.h"

#include "Content/Art/GameArt.h"
#include "Content/GameTemplates.h"
#include "Content/Scenes/LevelBuilder.h"
#include "Content/Scenes/LevelSelectBuilder.h"
#include "Content/Sounds/GameSounds.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Physics/PhysicsWorld.h"
#include "Runtime/Render/SortingLayers.h"

namespace game {

namespace {

LevelPlan Level11() {
    LevelPlan s;
    s.sceneName = "1-1";
    s.levelNumber = 1;
    s.title = "第一关 · 珊瑚浅滩";
    s.background = "bg_reef_wide";
    s.targetScore = 2500;
    // A reef about 2.2 views wide: the camera follows the player along it.
    s.initialKinds = {1, 1, 1, 2};
    s.initialMin = 18;
    s.initialMax = 26;
    s.streamKinds = {{1, 0}, {1, 0}, {2, 0}, {2, 0}, {3, 2}, {4, 2}, {5, 3}};
    s.spawnInterval = 1.5f;
    return s;
}

} // namespace

void GameContent::Register() {
    rt::SortingLayers::Define("Background", -100);
    rt::SortingLayers::Define("Fish", 10);
    rt::SortingLayers::Define("Player", 20);
    rt::SortingLayers::Define("Effects", 30);
    // Object layers: 0 the player, 1 fish, 2 bullets. Fish overlap one another all
    // the time and nothing happens when they do: Box2D need not pair them at all.
    rt::PhysicsWorld::SetLayerCollision(1, 1, false);
    GameTemplates::Register();
    auto& scenes = rt::SceneManager::Instance();
    scenes.Register("1-1", [](rt::Scene& scene) { LevelBuilder::Build(scene, Level11()); });
    scenes.Register("LevelSelect", [](rt::Scene& scene) { LevelSelectBuilder::Build(scene); });
}

void GameContent::Preload() {
    // Nothing is made here: worker threads start on it, music first (the longest),
    // while the first scene takes what it needs at once, painting or synthesising
    // anything not started yet itself.
    GameSounds::Prefetch(GameSounds::MusicNames());
    GameArt::PrefetchAll();
    GameSounds::PrefetchAll();
}

} // namespace game
