#include "Content/Scenes/LevelPlans.h"

namespace game {

namespace {

LevelPlan Level11() {
    LevelPlan p;
    p.sceneName = "1-1";
    p.levelNumber = 1;
    p.title = "第一关 · 珊瑚浅滩";
    // A reef about 2.2 views wide: the camera follows the player along it.
    p.view.background = "bg_reef_wide";
    p.rules.targetScore = 2500;
    p.fish.initialKinds = {1, 1, 1, 2};
    p.fish.initialMin = 18;
    p.fish.initialMax = 26;
    p.fish.streamKinds = {{1, 0}, {1, 0}, {2, 0}, {2, 0}, {3, 2}, {4, 2}, {5, 3}};
    p.fish.spawnInterval = 1.5f;
    // A low current left of the middle sweeps fish towards the middle, where the
    // player starts; a high one right of it carries them back out.
    p.devices.currents = {{-0.35f, -0.5f, 0.4f, 0.22f, 1, 0.12f, 1.3f * kSpeedUnit},
                          {0.4f, 0.45f, 0.35f, 0.2f, -1, 0.05f, 1.1f * kSpeedUnit}};
    return p;
}

LevelPlan Level12() {
    LevelPlan p;
    p.sceneName = "1-2";
    p.levelNumber = 2;
    p.title = "第二关 · 海藻森林";
    p.view.background = "bg_kelp";
    p.audio.music = "music_1-2";
    p.view.waterColor = 0x04222a;
    p.field.halfWidth = 28;
    p.rules.targetScore = 3500;
    // Bigger fish from the start, and the middle kinds come sooner.
    p.fish.initialKinds = {1, 1, 2, 2, 3};
    p.fish.initialMin = 16;
    p.fish.initialMax = 22;
    p.fish.streamKinds = {{1, 0}, {2, 0}, {2, 0}, {3, 0}, {3, 2}, {4, 2}, {5, 3}};
    p.fish.spawnInterval = 1.4f;
    return p;
}

LevelPlan Level13() {
    LevelPlan p;
    p.sceneName = "1-3";
    p.levelNumber = 3;
    p.title = "第三关 · 幽暗海沟";
    p.view.background = "bg_trench";
    p.audio.music = "music_1-3";
    p.view.waterColor = 0x030820;
    p.rules.targetScore = 5000;
    p.player.fishPerLevel = 9;
    p.fish.initialKinds = {1, 1, 2, 2, 3};
    p.fish.initialMin = 16;
    p.fish.initialMax = 22;
    p.fish.streamKinds = {{1, 0}, {2, 0}, {3, 0}, {3, 0}, {4, 2}, {4, 2}, {5, 3}, {5, 3}};
    p.fish.spawnInterval = 1.3f;
    return p;
}

// Swallowed by the big fish of "1-3": winning here completes level 3.
LevelPlan Level13Belly() {
    LevelPlan p;
    p.sceneName = "1-3-Fish Belly";
    p.levelNumber = 3;
    p.onLevelSelect = false;
    p.title = "大鱼腹中";
    p.view.background = "bg_belly";
    p.audio.music = "music_fishbelly";
    p.view.waterColor = 0x2a0610;
    // One view: a tight, crowded stomach.
    p.field.halfWidth = 19;
    p.field.halfHeight = 10;
    p.rules.targetScore = 3000;
    p.fish.initialKinds = {1, 1, 2, 2, 3};
    p.fish.initialMin = 14;
    p.fish.initialMax = 18;
    p.fish.streamKinds = {{1, 0}, {2, 0}, {2, 0}, {3, 0}, {4, 2}, {5, 3}};
    p.fish.spawnInterval = 1.6f;
    return p;
}

} // namespace

const std::vector<LevelPlan>& LevelPlans::All() {
    static const std::vector<LevelPlan> plans = {Level11(), Level12(), Level13(), Level13Belly()};
    return plans;
}

const LevelPlan* LevelPlans::Find(const std::string& sceneName) {
    for (const LevelPlan& plan : All())
        if (plan.sceneName == sceneName)
            return &plan;
    return nullptr;
}

std::vector<std::string> LevelPlans::LevelSelectScenes() {
    std::vector<std::string> scenes;
    for (const LevelPlan& plan : All())
        if (plan.onLevelSelect)
            scenes.push_back(plan.sceneName);
    return scenes;
}

} // namespace game
