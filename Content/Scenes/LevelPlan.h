#pragma once
// What makes one level scene different from another.
#include "Content/WorldScale.h"

#include <string>
#include <vector>

namespace game {

struct SpawnKind {
    int fishLevel;     // which kind (1..5)
    int requiredLevel; // player level from which it joins the stream (0: always)
};

struct LevelPlan {
    std::string sceneName;
    int levelNumber = 1;
    std::string title;      // shown while the level fades in
    std::string background; // GameArt picture
    int targetScore = 1000;
    std::vector<int> initialKinds; // fish levels scattered at the start
    int initialMin = 8, initialMax = 12;
    std::vector<SpawnKind> streamKinds; // fish released from the sides
    float spawnInterval = 1.6f;
    int fishPerLevel = 8;
    // The playing field (the player's bounds), world units; fish leave beyond |x| = 35.
    float halfWidth = 31;
    float halfHeight = 12;
    // The camera follows the player over fields wider than the view and keeps the
    // view on the background; a field one view tall needs no vertical follow.
    bool cameraFollowsHeight = false;
    float cameraFollowSpeed = 5;
    float deadZoneWidth = 10, deadZoneHeight = 6;
    // The scene's own music (a GameSounds track) and its level before the music volume.
    std::string music = "music_1-1";
    float musicVolume = 0.7f;
};

} // namespace game
