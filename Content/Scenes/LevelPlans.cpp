#include "Content/Scenes/LevelPlans.h"

namespace game {

namespace {

using E = GameEventType;

LevelPlan Level11() {
    LevelPlan p;
    p.sceneName = "1-1";
    p.levelNumber = 1;
    p.title = "第一关 · 珊瑚浅滩";
    // A reef about 2.2 views wide: the camera follows the player along it.
    p.view.background = "bg_reef_wide";
    p.audio.musicVolume = 1.0f; // the tracks differ in loudness; these even them out
    p.rules.targetScore = 2500;
    // Pars a good player beats: the expert autopilot takes 147-171 s, the novice 162-196 s.
    p.stars = {.livesLostAtMost = 0, .parSeconds = 170};
    // Tuned with the novice autopilot (a newcomer) and the expert: only minnows at
    // first, and every kind joins the stream once it is edible but the snapper, a
    // level early; levels come every 14 fish and the fish grows a picture's step
    // (0.1 of scale) over each, as the kinds' sizes expect.
    p.player.fishPerLevel = 14;
    p.player.sizeIncreaseAmount = 0.00714f;
    p.fish.initialKinds = {1};
    p.fish.initialMin = 14;
    p.fish.initialMax = 18;
    p.fish.streamKinds = {{.fishLevel = 1, .requiredLevel = 0}, {.fishLevel = 1, .requiredLevel = 0},
                          {.fishLevel = 1, .requiredLevel = 0}, {.fishLevel = 1, .requiredLevel = 0},
                          {.fishLevel = 2, .requiredLevel = 2}, {.fishLevel = 2, .requiredLevel = 2},
                          {.fishLevel = 3, .requiredLevel = 3}, {.fishLevel = 3, .requiredLevel = 3},
                          {.fishLevel = 4, .requiredLevel = 3}, {.fishLevel = 4, .requiredLevel = 4},
                          {.fishLevel = 5, .requiredLevel = 5}, {.fishLevel = 5, .requiredLevel = 5},
                          {.fishLevel = 6, .requiredLevel = 6}};
    p.fish.spawnInterval = 2.3f;
    // A low current left of the middle sweeps fish towards the middle, where the
    // player starts; a high one right of it carries them back out.
    // The blind box, where any fish may be a bigger one in the player's looks, comes
    // last, once the player has grown past most of the reef's fish.
    p.events = SceneEventLists{.sequence = {E::Puzzle, E::Mirror, E::FishBlindBox},
                               .pool = {E::FishBlindBox, E::Mirror, E::BullyFishEvent},
                               .log = "UIManager: 配置第一关事件列表（基础事件）"};
    p.devices.currents = {{.centerX = -0.35f,
                           .centerY = -0.5f,
                           .halfWidth = 0.4f,
                           .halfHeight = 0.22f,
                           .directionX = 1,
                           .directionY = 0.12f,
                           .strength = 1.3f * kSpeedUnit},
                          {.centerX = 0.4f,
                           .centerY = 0.45f,
                           .halfWidth = 0.35f,
                           .halfHeight = 0.2f,
                           .directionX = -1,
                           .directionY = 0.05f,
                           .strength = 1.1f * kSpeedUnit}};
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
    p.stars = {.livesLostAtMost = 0, .parSeconds = 150}; // the expert: 133-138 s, a newcomer 164 s
    // The log line names two events the lists do not hold; it is the line players' logs know.
    // The bully comes only from the pool, after the first two.
    p.events = SceneEventLists{.sequence = {E::InvertMovement, E::FishAcceleration},
                               .pool = {E::InvertMovement, E::FishAcceleration, E::BullyFishEvent},
                               .log = "UIManager: 配置第二关事件列表（加入材质丢失和镜面）"};
    // Denser water than the reef, and the big kinds join a level sooner.
    p.fish.initialKinds = {1, 1, 1, 1, 1, 1, 2};
    p.fish.initialMin = 18;
    p.fish.initialMax = 24;
    p.fish.streamKinds = {{.fishLevel = 1, .requiredLevel = 0}, {.fishLevel = 1, .requiredLevel = 0},
                          {.fishLevel = 1, .requiredLevel = 0}, {.fishLevel = 2, .requiredLevel = 0},
                          {.fishLevel = 2, .requiredLevel = 2}, {.fishLevel = 3, .requiredLevel = 2},
                          {.fishLevel = 3, .requiredLevel = 3}, {.fishLevel = 4, .requiredLevel = 3},
                          {.fishLevel = 4, .requiredLevel = 4}, {.fishLevel = 5, .requiredLevel = 5}};
    p.fish.spawnInterval = 1.35f;
    // The forest's streams: a fast one along the middle to the right, and slower
    // returns above and below to the left, so fish circle through the kelp.
    p.devices.currents = {{.centerX = 0,
                           .centerY = 0.04f,
                           .halfWidth = 0.6f,
                           .halfHeight = 0.2f,
                           .directionX = 1,
                           .directionY = 0.05f,
                           .strength = 1.6f * kSpeedUnit},
                          {.centerX = -0.32f,
                           .centerY = 0.67f,
                           .halfWidth = 0.43f,
                           .halfHeight = 0.18f,
                           .directionX = -1,
                           .directionY = -0.1f,
                           .strength = 1.1f * kSpeedUnit},
                          {.centerX = 0.32f,
                           .centerY = -0.67f,
                           .halfWidth = 0.43f,
                           .halfHeight = 0.18f,
                           .directionX = -1,
                           .directionY = 0.1f,
                           .strength = 1.1f * kSpeedUnit}};
    // Two pairs of teleport blocks join the corners across the forest.
    p.devices.blockPairs = {{.a = {-23, 5.5f}, .b = {21, -7.5f}}, {.a = {-21, -7.5f}, .b = {23, 5.5f}}};
    // Two launchers by the forest's top and bottom edges, so half of each ring runs
    // out of the water; they start once a newcomer has found its fins.
    p.devices.launchers = {{.at = {-10, 8},
                            .launchTime = 40,
                            .launchInterval = 20,
                            .maxLaunchCount = 1000,
                            .torpedoCount = 2,
                            .clockwise = true},
                           {.at = {10, 8},
                            .launchTime = 50,
                            .launchInterval = 20,
                            .maxLaunchCount = 1000,
                            .torpedoCount = 2,
                            .clockwise = false}};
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
    // Counted over the sea and the belly: the expert takes 197-235 s, a newcomer 338 s.
    p.stars = {.livesLostAtMost = 0, .parSeconds = 240};
    p.player.fishPerLevel = 9;
    // No sequence: the first full gauge already draws at random.
    p.events = SceneEventLists{
        .sequence = {},
        .pool = {E::FishBlindBox, E::Mirror, E::FishAcceleration, E::InvertMovement, E::BullyFishEvent},
        .log = "UIManager: 配置第三关事件列表（包含所有事件）"};
    // Angelfish from the start, and sharks soon after.
    p.fish.initialKinds = {1, 1, 1, 1, 2, 2};
    p.fish.initialMin = 18;
    p.fish.initialMax = 24;
    p.fish.streamKinds = {{.fishLevel = 1, .requiredLevel = 0}, {.fishLevel = 1, .requiredLevel = 0},
                          {.fishLevel = 1, .requiredLevel = 0}, {.fishLevel = 2, .requiredLevel = 0},
                          {.fishLevel = 2, .requiredLevel = 2}, {.fishLevel = 3, .requiredLevel = 2},
                          {.fishLevel = 3, .requiredLevel = 3}, {.fishLevel = 4, .requiredLevel = 3},
                          {.fishLevel = 4, .requiredLevel = 4}, {.fishLevel = 5, .requiredLevel = 4},
                          {.fishLevel = 5, .requiredLevel = 5}};
    p.fish.spawnInterval = 1.25f;
    // Every portal leads to the left end, away from where the big fish comes: the
    // right corners across the trench to the middle of the left end, the left
    // corners from top to bottom and back. A player the big fish holds at one height
    // comes out at the exit's x and that height, so every exit lies at an end, beyond
    // the torpedoes' reach at any height, never behind the big fish (no exit is right
    // of its portal by more than the fish's head is long) and clear of every portal.
    p.devices.portals = {{.at = {-27, 7}, .exit = {-22.5f, -7.5f}},
                         {.at = {27, 7}, .exit = {-22.5f, -2}},
                         {.at = {-27, -8}, .exit = {-22.5f, 7}},
                         {.at = {27, -8}, .exit = {-22.5f, 2.5f}}};
    // Three launchers, quicker than the forest's, two by the trench's top and bottom
    // edges and a small one below the middle; a short calm start first.
    p.devices.launchers = {{.at = {-8, 7.5f},
                            .launchTime = 40,
                            .launchInterval = 15,
                            .maxLaunchCount = 1000,
                            .torpedoCount = 3,
                            .clockwise = true},
                           {.at = {8, -7.5f},
                            .launchTime = 47,
                            .launchInterval = 15,
                            .maxLaunchCount = 1000,
                            .torpedoCount = 3,
                            .clockwise = false},
                           {.at = {0, -8},
                            .launchTime = 60,
                            .launchInterval = 20,
                            .maxLaunchCount = 1000,
                            .torpedoCount = 2,
                            .clockwise = true}};
    p.devices.endWalls = true;
    p.devices.bigFish = {.enabled = true, .triggerScore = 2500, .spawnX = 48};
    return p;
}

// Swallowed by the big fish of "1-3": the score carries over, and reaching level
// 3's target in here completes level 3.
LevelPlan Level13Belly() {
    LevelPlan p;
    p.sceneName = "1-3-Fish Belly";
    p.levelNumber = 3;
    p.onLevelSelect = false;
    p.finale = true;
    // No event lists of its own (events): the schedule's defaults, which start with the bully.
    p.title = "大鱼腹中";
    p.view.background = "bg_belly";
    p.audio.music = "music_fishbelly";
    p.audio.musicVolume = 0.7f; // the tracks differ in loudness; these even them out
    p.view.waterColor = 0x2a0610;
    // One view: a tight, crowded stomach.
    p.field.halfWidth = 19;
    p.field.halfHeight = 10;
    p.rules.targetScore = 6000;
    p.stars = Level13().stars; // the same level 3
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
    p.fish.streamKinds = {{.fishLevel = 1, .requiredLevel = 0}, {.fishLevel = 1, .requiredLevel = 0},
                          {.fishLevel = 1, .requiredLevel = 0}, {.fishLevel = 2, .requiredLevel = 0},
                          {.fishLevel = 2, .requiredLevel = 0}, {.fishLevel = 3, .requiredLevel = 3},
                          {.fishLevel = 4, .requiredLevel = 5}, {.fishLevel = 4, .requiredLevel = 7},
                          {.fishLevel = 5, .requiredLevel = 8}};
    p.fish.spawnInterval = 1.2f;
    // The stomach churns: round and round, top to the left and bottom to the right.
    p.devices.currents = {{.centerX = 0,
                           .centerY = 0.6f,
                           .halfWidth = 0.79f,
                           .halfHeight = 0.22f,
                           .directionX = -1,
                           .directionY = 0,
                           .strength = 1.4f * kSpeedUnit},
                          {.centerX = 0,
                           .centerY = -0.6f,
                           .halfWidth = 0.79f,
                           .halfHeight = 0.22f,
                           .directionX = 1,
                           .directionY = 0,
                           .strength = 1.4f * kSpeedUnit}};
    // Two passages from the stomach's ends to the middle.
    p.devices.portals = {{.at = {-15, 0}, .exit = {9, 4}, .cooldown = 2},
                         {.at = {15, 0}, .exit = {-9, 4}, .cooldown = 2}};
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

void LevelPlans::RegisterEventLists() {
    auto& table = EventListsByScene::Instance();
    table.Clear();
    for (const LevelPlan& plan : All())
        if (plan.events)
            table.Set(plan.sceneName, *plan.events);
}

std::vector<std::string> LevelPlans::LevelSelectScenes() {
    std::vector<std::string> scenes;
    for (const LevelPlan& plan : All())
        if (plan.onLevelSelect)
            scenes.push_back(plan.sceneName);
    return scenes;
}

} // namespace game
