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
    p.audio.musicVolume = 1.0f; // the tracks differ in loudness; these even them out
    p.rules.targetScore = 2500;
    // Tuned with the autopilot (a good player) and scripted new players: mostly
    // minnows at first, a new danger at each level, the great shark until about the
    // target; levels come every 16 fish and the fish grows as it does over 8.
    p.player.fishPerLevel = 16;
    p.player.sizeIncreaseAmount = 0.00625f;
    p.fish.initialKinds = {1, 1, 1, 1, 2};
    p.fish.initialMin = 12;
    p.fish.initialMax = 16;
    p.fish.streamKinds = {{1, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {3, 2},
                          {3, 3}, {4, 3}, {4, 4}, {5, 4}, {5, 5}, {6, 5}};
    p.fish.spawnInterval = 3.5f;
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
    p.audio.musicVolume = 0.9f; // the tracks differ in loudness; these even them out
    p.view.waterColor = 0x04222a;
    p.field.halfWidth = 28;
    p.rules.targetScore = 3500;
    // Denser water than the reef, and the big kinds join a level sooner.
    p.fish.initialKinds = {1, 1, 1, 2, 2};
    p.fish.initialMin = 18;
    p.fish.initialMax = 24;
    p.fish.streamKinds = {{1, 0}, {1, 0}, {2, 0}, {2, 0}, {3, 2}, {3, 2}, {4, 2}, {5, 3}};
    p.fish.spawnInterval = 1.35f;
    // The forest's streams: a fast one along the middle to the right, and slower
    // returns above and below to the left, so fish circle through the kelp.
    p.devices.currents = {{0, 0.04f, 0.6f, 0.2f, 1, 0.05f, 1.6f * kSpeedUnit},
                          {-0.32f, 0.67f, 0.43f, 0.18f, -1, -0.1f, 1.1f * kSpeedUnit},
                          {0.32f, -0.67f, 0.43f, 0.18f, -1, 0.1f, 1.1f * kSpeedUnit}};
    // Two pairs of teleport blocks join the corners across the forest.
    p.devices.blockPairs = {{{-23, 5.5f}, {21, -7.5f}}, {{-21, -7.5f}, {23, 5.5f}}};
    // Two launchers in the open water left and right of the middle stream.
    p.devices.launchers = {{{-8, 2.5f}, 7, 5.5f, 1000, 5, true}, {{8, -2.5f}, 10, 5.5f, 1000, 5, false}};
    return p;
}

LevelPlan Level13() {
    LevelPlan p;
    p.sceneName = "1-3";
    p.levelNumber = 3;
    p.title = "第三关 · 幽暗海沟";
    p.view.background = "bg_trench";
    p.audio.music = "music_1-3";
    p.audio.musicVolume = 0.65f; // the tracks differ in loudness; these even them out
    p.view.waterColor = 0x030820;
    // The level's target is met in the belly of the big fish, which comes for the
    // player well before it (the score carries over).
    p.rules.targetScore = 6000;
    p.player.fishPerLevel = 9;
    // Angelfish from the start, and sharks soon after.
    p.fish.initialKinds = {1, 1, 1, 2, 2, 3};
    p.fish.initialMin = 18;
    p.fish.initialMax = 24;
    p.fish.streamKinds = {{1, 0}, {1, 0}, {2, 0}, {2, 0}, {3, 0}, {4, 2}, {4, 3}, {5, 3}, {5, 4}};
    p.fish.spawnInterval = 1.25f;
    // Every portal leads to the left end, away from where the big fish comes: the
    // right corners across the trench to the middle of the left end, the left
    // corners from top to bottom and back. A player the big fish holds at one height
    // comes out at the exit's x and that height, so every exit lies at an end, beyond
    // the torpedoes' reach at any height, never behind the big fish (no exit is right
    // of its portal by more than the fish's head is long) and clear of every portal.
    p.devices.portals = {{{-27, 7}, {-22.5f, -7.5f}},
                         {{27, 7}, {-22.5f, -2}},
                         {{-27, -8}, {-22.5f, 7}},
                         {{27, -8}, {-22.5f, 2.5f}}};
    // Three launchers, quicker than the forest's.
    p.devices.launchers = {{{-9.5f, 1.5f}, 6, 5, 1000, 6, true},
                           {{9.5f, -1.5f}, 8, 5, 1000, 6, false},
                           {{0, -5}, 11, 6.5f, 1000, 4, true}};
    p.devices.endWalls = true;
    p.devices.bigFish = {true, 2500, 48};
    return p;
}

// Swallowed by the big fish of "1-3": the score carries over, and reaching level
// 3's target in here completes level 3.
LevelPlan Level13Belly() {
    LevelPlan p;
    p.sceneName = "1-3-Fish Belly";
    p.levelNumber = 3;
    p.onLevelSelect = false;
    p.title = "大鱼腹中";
    p.view.background = "bg_belly";
    p.audio.music = "music_fishbelly";
    p.audio.musicVolume = 0.7f; // the tracks differ in loudness; these even them out
    p.view.waterColor = 0x2a0610;
    // One view: a tight, crowded stomach.
    p.field.halfWidth = 19;
    p.field.halfHeight = 10;
    p.rules.targetScore = 6000;
    // The stomach is one view: a player growing as fast as in the open sea would soon
    // fill it, so growth is slow here.
    p.player.sizeIncreaseAmount = 0.004f;
    p.player.fishPerLevel = 12;
    // What the big fish swallowed: plenty of small fish, and the big ones it ate too.
    p.fish.initialKinds = {1, 1, 1, 1, 2, 2, 3};
    p.fish.initialMin = 18;
    p.fish.initialMax = 22;
    // The big ones come back as the player grows: in so tight a field a big fish
    // that joins early leaves no room to get past it.
    p.fish.streamKinds = {{1, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 0}, {3, 3}, {4, 5}, {4, 7}, {5, 8}};
    p.fish.spawnInterval = 1.2f;
    // The stomach churns: round and round, top to the left and bottom to the right.
    p.devices.currents = {{0, 0.6f, 0.79f, 0.22f, -1, 0, 1.4f * kSpeedUnit},
                          {0, -0.6f, 0.79f, 0.22f, 1, 0, 1.4f * kSpeedUnit}};
    // Two passages from the stomach's ends to the middle.
    p.devices.portals = {{{-15, 0}, {9, 4}, 2}, {{15, 0}, {-9, 4}, 2}};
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
