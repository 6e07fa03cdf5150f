#pragma once
// What makes one level scene different from another, one section per builder.
#include "Content/WorldScale.h"
#include "Runtime/Core/Math.h"
#include "Script/Event/SceneEventLists.h"
#include "Script/LevelControl/StarThresholds.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

// The playing field (the player's bounds), world units; fish leave beyond |x| = 35.
struct FieldPlan {
    float halfWidth = 31;
    float halfHeight = 12;
};

// Camera and background.
struct ViewPlan {
    std::string background; // GameArt picture
    unsigned waterColor = 0x062046;
    // The camera follows the player over fields wider than the view and keeps the
    // view on the background; a field one view tall needs no vertical follow.
    bool cameraFollowsHeight = false;
    float cameraFollowSpeed = 5;
    float deadZoneWidth = 10, deadZoneHeight = 6;
    // World units across the screen's shorter side: the fish are as big on every
    // screen (the player's fish at its start, 1.5 units long, a little over 6 % of
    // it). The field's height then follows the water the view shows between the
    // HUD's bands (lower sideways, taller upright), with as many fish to the unit of
    // water as the plan's field; 0 keeps the plan's field and fits its whole height.
    float shorterSide = 24.5f;
    float minFieldHalfHeight = 8, maxFieldHalfHeight = 19;
};

struct PlayerPlan {
    int fishPerLevel = 8;
    float sizeIncreaseAmount = 0.0125f;
};

// The referee and the level's managers.
struct RulesPlan {
    int targetScore = 1000;
    int maxLivesDisplay = 3;
};

struct SpawnKind {
    int fishLevel;     // which kind (1..5)
    int requiredLevel; // player level from which it joins the stream (0: always)
};

struct FishPlan {
    std::vector<int> initialKinds; // fish levels scattered at the start
    int initialMin = 8, initialMax = 12;
    std::vector<SpawnKind> streamKinds; // fish released from the sides
    float spawnInterval = 1.6f;
};

// Devices and hazards, in world units (the field's centre is the origin).
struct PortalPlan {
    rt::Vec2 at, exit; // one way: the player touching it comes out at exit
    float cooldown = 1.5f;
};
struct BlockPairPlan {
    rt::Vec2 a, b; // two hand-placed teleport blocks that send to each other
    float size = 2.2f;
};
struct LauncherPlan {
    rt::Vec2 at;
    float launchTime = 6; // the first volley, seconds into the level
    float launchInterval = 4.5f;
    int maxLaunchCount = 1000; // a run that lasts the level
    int torpedoCount = 5;
    bool clockwise = true;
};
// An ocean current: a box of water that pushes fish along a direction.
struct CurrentPlan {
    float centerX = 0, centerY = 0; // in halves of the field (-1..1)
    float halfWidth = 0.3f, halfHeight = 0.2f;
    float directionX = 1, directionY = 0;
    float strength = 2; // world units per second
};
// The big fish's set piece: it swims in from the right once the score reaches
// triggerScore; the field's ends are walled while it comes.
struct BigFishPlan {
    bool enabled = false;
    int triggerScore = 0;
    float spawnX = 48;  // from the player: off the right of the view
    float leaveX = -50; // it has left the level here, its tail out of the view
};
struct DevicePlan {
    std::vector<PortalPlan> portals;
    std::vector<BlockPairPlan> blockPairs;
    std::vector<LauncherPlan> launchers;
    std::vector<CurrentPlan> currents;
    bool endWalls = false; // rock columns just beyond the field's left and right ends
    BigFishPlan bigFish;
};

// The scene's own music: a GameSounds track and its level before the player's
// music volume (the audio manager scales it).
struct AudioPlan {
    std::string music = "music_1-1";
    float musicVolume = 0.7f;
};

struct LevelPlan {
    std::string sceneName;
    int levelNumber = 1;       // its progress key; 0: not a numbered level
    bool onLevelSelect = true; // has a button on the level-select screen
    std::string title;         // shown while the level fades in
    bool finale = false;       // completing it ends the game: the run's totals, then the menu
    FieldPlan field;
    ViewPlan view;
    PlayerPlan player;
    RulesPlan rules;
    FishPlan fish;
    DevicePlan devices;
    AudioPlan audio;
    // What its records must reach for the second and third stars (the records panel).
    StarThresholds stars;
    // The event lists the schedule takes when the scene loads; none: its default
    // lists, with its warning of an unknown scene.
    std::optional<SceneEventLists> events;
};

} // namespace game
