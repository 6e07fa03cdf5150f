#pragma once
// Owns the material-loss event: it scatters teleport blocks around the camera and
// removes them when the event ends.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Math.h"
#include "Runtime/Core/ResourceStore.h"

#include <vector>

namespace rt {
class Camera;
}

namespace game {

class EventBlock;

class MaterialLossManager final : public rt::Component {
public:
    static constexpr const char* kBlockTemplateName = "方块";

    rt::TemplateRef blockPrefab;
    int blockCount = 5;
    float spawnRangeX = 20, spawnRangeY = 15;
    float blockSize = 1;
    rt::Vec2 spawnCenter{0, 0};
    // With a camera and a margin of 0 or more, the spawn rectangle is cut down to the
    // camera's view less this margin on every side, so that a narrow (portrait) screen
    // still shows the blocks it is given. Below 0: the ranges as set.
    float viewMargin = -1;

    void SpawnBlocks();
    void ClearAllBlocks();
    void RemoveBlock(EventBlock* block);
    int GetActiveBlockCount();
    const std::vector<rt::Ref<EventBlock>>& blocks() const { return activeBlocks; }

protected:
    void OnStart() override;

private:
    std::vector<rt::Ref<EventBlock>> activeBlocks;
    rt::Ref<rt::Camera> mainCamera;
};

} // namespace game
