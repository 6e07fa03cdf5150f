#pragma once
// The puzzle of a level: the puzzle manager over the level's own picture, the gap
// and box templates sized for the world, and the magnifier shown while the puzzle
// runs. Also the sprite-sampler scene "PuzzleSampler".
#include "Content/Scenes/LevelPlan.h"
#include "Runtime/Core/Math.h"
#include "Script/Shared/PhysicsLayers.h"

namespace rt {
class Scene;
}

namespace game {

class PuzzleBuilder final {
public:
    // Physics layer of gaps and boxes: they meet the player and one another, never
    // fish, bullets or devices.
    static constexpr int kPuzzleLayer = Layer::Puzzle;
    // The player's body (its collider's width) once it has eaten about seventy fish,
    // long after the first puzzle: kept free between a box's bounds and the player's
    // on every side, so the player can get behind a box.
    static constexpr float kPlayerBodyWidth = 0.75f * kWorldUnit;
    // World heights of the highest gap's and tile's centres: the holes and the tiles
    // start below the first-time tip's high place (and so below the lens), at every
    // screen shape (the view shows the field's whole height); sideways, where the
    // field is lowest, they share one row.
    static constexpr float kHighestGap = -3.5f;
    static constexpr float kHighestTile = -3.5f;

    // The puzzle's rectangles for a level (centres relative to the field's centre).
    struct Areas {
        rt::Vec2 boxArea, boxOffset;
        rt::Vec2 gapArea, gapOffset;
        rt::Vec2 scatterArea, scatterOffset;
    };
    static Areas AreasFor(const LevelPlan& plan);

    // Templates "PuzzleGap", "PuzzleBox" and "SamplerBlock", the layer pairs and the
    // "PuzzleSampler" scene.
    static void Register();
    static void Build(rt::Scene& scene, const LevelPlan& plan);
    static void BuildSamplerScene(rt::Scene& scene);
};

} // namespace game
