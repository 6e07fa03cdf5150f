/*
 * Scatters copies of a block template over a rectangle and keeps references to them until they are
 * cleared. Start-up resolves the camera and the template that spawning depends on. Each spawn
 * clears the list first, so it holds one batch at a time.
 */
#include "Script/Event/MaterialLossManager.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Core/Random.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Render/Camera.h"
#include "Script/Event/EventBlock.h"

#include <algorithm>

namespace game {

void MaterialLossManager::OnStart() {
    mainCamera = rt::Camera::MainOrFirst();
    if (!blockPrefab)
        blockPrefab = rt::ResourceStore::Instance().FindTemplate(kBlockTemplateName);
    if (!blockPrefab)
        rt::Log::Warning("MaterialLossManager: 没有方块预制体，请指定\"方块\"预制体");
}

void MaterialLossManager::SpawnBlocks() {
    if (!blockPrefab) {
        rt::Log::Error("Cannot spawn blocks: No block prefab assigned!");
        return;
    }
    ClearAllBlocks();
    rt::Vec2 center = spawnCenter;
    float rangeX = spawnRangeX, rangeY = spawnRangeY;
    if (rt::Camera* cam = mainCamera.get()) {
        center = cam->transform().position().xy();
        if (viewMargin >= 0) {
            const float h = cam->orthographicSize;
            // The view is 2 * h high and 2 * h * aspect wide, and the margin comes off both sides.
            // With h 5, aspect 0.5 and margin 0.5, X becomes 2 * (2.5 - 0.5) = 4 and Y becomes 9.
            // A margin beyond the half view gives 0. The set ranges must not be negative, as
            // std::clamp needs ordered bounds.
            rangeX = std::clamp(2 * (h * cam->aspect() - viewMargin), 0.0f, rangeX);
            rangeY = std::clamp(2 * (h - viewMargin), 0.0f, rangeY);
        }
    }
    for (int i = 0; i < blockCount; ++i) {
        float dx = rt::Random::Range(-rangeX / 2, rangeX / 2);
        float dy = rt::Random::Range(-rangeY / 2, rangeY / 2);
        rt::SceneObject* o = rt::Instantiate(*blockPrefab, rt::Vec3{center.x + dx, center.y + dy, 0});
        if (!o)
            continue;
        EventBlock* block = o->GetComponent<EventBlock>();
        if (!block)
            block = &o->AddComponent<EventBlock>();
        block->blockSize = blockSize;
        // Numbered, so that the teleport log tells the blocks apart.
        o->SetName(o->name() + "_" + std::to_string(i + 1));
        activeBlocks.emplace_back(block);
    }
    rt::Log::Info("Spawned {0} material blocks!", blockCount);
}

void MaterialLossManager::ClearAllBlocks() {
    for (auto& ref : activeBlocks)
        if (EventBlock* b = ref.get())
            rt::Destroy(b->object());
    activeBlocks.clear();
    rt::Log::Info("Cleared all material blocks!");
}

void MaterialLossManager::RemoveBlock(EventBlock* block) {
    auto it = std::find_if(activeBlocks.begin(), activeBlocks.end(),
                           [block](const rt::Ref<EventBlock>& r) { return r.get() == block; });
    if (it != activeBlocks.end())
        activeBlocks.erase(it);
}

int MaterialLossManager::GetActiveBlockCount() {
    // Blocks destroyed elsewhere leave empty references behind, so the list's plain size can
    // exceed the number of living blocks until this prunes it.
    std::erase_if(activeBlocks, [](const rt::Ref<EventBlock>& r) { return !r; });
    return static_cast<int>(activeBlocks.size());
}

} // namespace game
