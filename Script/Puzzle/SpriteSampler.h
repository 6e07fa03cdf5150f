#pragma once
// Cuts blocks out of random places of a large picture and scatters them as child
// objects, in a grid or at random, optionally as pushable physics blocks. Runs once
// when it starts.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Math.h"
#include "Runtime/Core/ResourceStore.h"

#include <memory>

namespace rt {
class Sprite;
class Texture;
} // namespace rt

namespace game {

class SpriteSampler final : public rt::Component {
public:
    static constexpr float kPixelsPerUnit = 100;

    std::shared_ptr<rt::Sprite> sourceSprite;
    int blockCount = 10;
    rt::Vec2 blockSize{1, 1};
    rt::TemplateRef blockPrefab;
    rt::Vec2 generationArea{10, 10};
    rt::Vec2 generationOffset{0, 0};
    bool randomPosition = true;
    bool useCircularArea = false;
    float circularRadius = 5;
    bool addPhysics = true;
    float blockMass = 1;
    bool showGenerationArea = true;
    rt::Color areaColor{0, 1, 0, 0.3f};

    void GenerateBlocks();
    void ClearExistingBlocks();
    rt::SceneObject* CreateBlockFromTexture(const std::shared_ptr<rt::Texture>& sourceTexture, int startX,
                                            int startY, int index);
    rt::Vec3 GetRandomPosition() const;

    void SetSourceSprite(std::shared_ptr<rt::Sprite> sprite);
    void SetBlockCount(int count);
    void SetBlockSize(rt::Vec2 size);
    void SetGenerationArea(rt::Vec2 area);
    void SetGenerationOffset(rt::Vec2 offset);
    void SetUseCircularArea(bool useCircular);
    void SetCircularRadius(float radius);
    void SetRandomPosition(bool random);

protected:
    void OnStart() override;

private:
    int LiveChildCount() const;
    int DrawCorner(int extent, int block);

    bool warnedEmptyRange = false;
};

} // namespace game
