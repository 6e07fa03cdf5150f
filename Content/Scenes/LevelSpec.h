#pragma once
// What makes one level scene different from another.
#include <string>
#include <vector>

namespace game {

struct SpawnKind {
    int fishLevel;     // which kind (1..5)
    int requiredLevel; // player level from which it joins the stream (0: always)
};

struct LevelSpec {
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
    float halfWidth = 8.6f; // playing field (the player's bounds), world units
    float halfHeight = 4.4f;
    // The camera follows the player over fields wider than the view and keeps the
    // view on the background; a field one view tall needs no vertical follow.
    bool cameraFollowsHeight = false;
    float cameraFollowSpeed = 5;
    float deadZoneWidth = 3, deadZoneHeight = 2;
};

} // namespace game
