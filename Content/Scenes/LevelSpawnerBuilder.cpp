/*
 * Sets up where a level's fish come from: one object for the first scatter inside the field and
 * two just beyond its left and right edges for the stream. Positions come from level.field, the
 * field as fitted, while level.plan.field serves only as the yardstick for how many fish and how
 * often. Both fields must therefore be settled before Build runs.
 */
#include "Content/Scenes/LevelSpawnerBuilder.h"

#include "Content/GameTemplates.h"
#include "Content/TemplateKit.h"
#include "Runtime/Core/ResourceStore.h"
#include "Runtime/Core/Scene.h"
#include "Script/Fish/FishSpawner.h"
#include "Script/Fish/InitialFishSpawner.h"

#include <algorithm>
#include <cmath>

namespace game {

void LevelSpawnerBuilder::Build(LevelContext& level) {
    const FieldPlan& field = level.field;
    const FishPlan& fish = level.plan.fish;
    // A field fitted lower or taller than the plan's holds as many fish to the unit
    // of water: the counts and the stream go with the heights fish are spread over.
    const float planned = level.plan.field.halfHeight;
    // A planned half height of 4.4 fitted to 7.3 gives 5.8 / 2.9 = 2, so a count of 8 becomes 16.
    // The 1.5 is the margin yRange leaves below; the floor of 1 keeps a very low plan from
    // dividing by zero.
    const float scatter = (field.halfHeight - 1.5f) / std::max(planned - 1.5f, 1.0f);
    const float stream = (field.halfHeight - 1) / std::max(planned - 1, 1.0f);
    // Both ends of the range go through the same rounding, so the minimum cannot pass the maximum,
    // and neither drops below one fish.
    auto count = [scatter](int n) { return std::max(1, static_cast<int>(std::lround(n * scatter))); };
    auto& initialObject = level.scene.CreateObject("InitialFishSpawner");
    auto& initial = initialObject.AddComponent<InitialFishSpawner>();
    initial.xRange = {-field.halfWidth + kWorldUnit, field.halfWidth - kWorldUnit};
    initial.yRange = {-field.halfHeight + 1.5f, field.halfHeight - 1.5f};
    initial.spawnCountRange = {count(fish.initialMin), count(fish.initialMax)};
    for (int kind : fish.initialKinds) {
        const FishKind& k = GameTemplates::Kind(kind);
        initial.fishConfigs.push_back({Template(k.templateName), k.size, k.speed, k.score});
    }
    for (bool left : {true, false}) {
        auto& o = level.scene.CreateObject(left ? "LeftFishSpawner" : "RightFishSpawner");
        auto& spawner = o.AddComponent<FishSpawner>();
        spawner.isLeftSpawner = left;
        spawner.spawnLineX = left ? -field.halfWidth - kFieldMargin : field.halfWidth + kFieldMargin;
        spawner.spawnLineY = 0;
        spawner.spawnLineLength = field.halfHeight * 2 - 2;
        // Divided, not multiplied: twice the stream height halves the wait, 1.6 becoming 0.8.
        spawner.spawnInterval = fish.spawnInterval / stream;
        // Uses the interval already scaled above: at 0.8 the right side is set 0.4 behind the
        // left, so the two sides take turns.
        spawner.startTime = left ? 0.0f : spawner.spawnInterval * 0.5f;
        for (const SpawnKind& s : fish.streamKinds) {
            const FishKind& k = GameTemplates::Kind(s.fishLevel);
            spawner.fishConfigs.push_back(
                {Template(k.templateName), k.size, k.speed, k.score, s.requiredLevel});
        }
    }
}

} // namespace game
