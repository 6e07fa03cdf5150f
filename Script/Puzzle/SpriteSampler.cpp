/*
 * Fills its object with sprites cut from one source picture. GenerateBlocks clears the children,
 * then for each index draws a corner inside the sprite, cuts and dresses a block, places it and
 * makes it a child. The children double as state: the grid layout finds the next cell from their
 * live count, so a block has to be placed before it is parented. Sizes are in world units and
 * become pixels through kPixelsPerUnit. New settings show at the next GenerateBlocks.
 */
#include "Script/Puzzle/SpriteSampler.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Core/Random.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/PhysicsBody.h"
#include "Runtime/Render/Sprite.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "Runtime/Render/Texture.h"
#include "Script/Puzzle/PictureCut.h"

#include <algorithm>
#include <cmath>

namespace game {

void SpriteSampler::OnStart() {
    if (sourceSprite)
        GenerateBlocks();
    else
        rt::Log::Warning("SpriteSampler: 没有设置源精灵！");
}

// Skips children already marked for destruction, which may still be listed. Counting them would
// make a grid rebuilt right after a clear start behind the old blocks.
int SpriteSampler::LiveChildCount() const {
    int n = 0;
    for (std::size_t i = 0; i < object().childCount(); ++i)
        n += !object().child(i).IsDestroying();
    return n;
}

int SpriteSampler::DrawCorner(int extent, int block) {
    // A block as large as the picture leaves no room to move: take the lower end.
    if (extent - block <= 0 && !warnedEmptyRange) {
        warnedEmptyRange = true;
        rt::Log::Warning("SpriteSampler: 方块大于源精灵，采样位置取最小值");
    }
    // The clamp keeps the corner on a pixel of the picture whatever was drawn; the inner max keeps
    // the upper bound from dropping below 0 for an extent of 0.
    return std::clamp(rt::Random::Range(0, extent - block), 0, std::max(0, extent - 1));
}

void SpriteSampler::GenerateBlocks() {
    if (!sourceSprite) {
        rt::Log::Error("SpriteSampler: 源精灵为空！");
        return;
    }
    // Comes before the texture check, so a sprite without a texture leaves no blocks, while a
    // missing sprite leaves the old ones standing.
    ClearExistingBlocks();
    const std::shared_ptr<rt::Texture>& texture = sourceSprite->texture();
    if (!texture) {
        rt::Log::Error("SpriteSampler: 无法获取源精灵的纹理！");
        return;
    }
    const rt::Rect r = sourceSprite->rect();
    const int W = rt::RoundToInt(r.width), H = rt::RoundToInt(r.height);
    const int X0 = rt::RoundToInt(r.x), Y0 = rt::RoundToInt(r.y);
    rt::Log::Info("开始生成 {0} 个方块，源精灵尺寸: {1}x{2}", blockCount, W, H);
    for (int index = 0; index < blockCount; ++index) {
        const int bw = rt::RoundToInt(blockSize.x * kPixelsPerUnit);
        const int bh = rt::RoundToInt(blockSize.y * kPixelsPerUnit);
        const int sx = DrawCorner(W, bw);
        const int sy = DrawCorner(H, bh);
        // The corner was drawn relative to the sprite. X0 and Y0 shift it to texture pixels, since
        // a sprite may cover only part of its texture.
        rt::SceneObject* block = CreateBlockFromTexture(texture, sx + X0, sy + Y0, index);
        if (!block)
            continue;
        const rt::Vec3 position = GetRandomPosition();
        block->transform().SetPosition(position);
        // Children from now on, so the grid index counts it and a clear removes it.
        block->SetParent(&object(), true);
        rt::Log::Info("生成方块 {0}: 位置 {1}, 采样区域 ({2}, {3})", index + 1, position, sx, sy);
    }
    rt::Log::Info("方块生成完成！共生成 {0} 个方块", blockCount);
}

void SpriteSampler::ClearExistingBlocks() {
    // Runs from the last child down, so a removal cannot shift those still to be visited. Every
    // child goes, whether or not it is a block.
    for (std::size_t i = object().childCount(); i-- > 0;)
        rt::Destroy(object().child(i));
    rt::Log::Info("已清除所有现有方块");
}

rt::SceneObject* SpriteSampler::CreateBlockFromTexture(const std::shared_ptr<rt::Texture>& sourceTexture,
                                                       int startX, int startY, int index) {
    if (!sourceTexture)
        return nullptr;
    int w = rt::RoundToInt(blockSize.x * kPixelsPerUnit);
    int h = rt::RoundToInt(blockSize.y * kPixelsPerUnit);
    // A region reaching past the texture is cut short: from startX 950 in a texture 1000 wide, a
    // block of 100 pixels keeps 50.
    w = std::min(w, sourceTexture->width() - startX);
    h = std::min(h, sourceTexture->height() - startY);
    if (w <= 0 || h <= 0) {
        rt::Log::Warning("采样区域无效: 宽度={0}, 高度={1}", w, h);
        return nullptr;
    }
    auto sprite = PictureCut::Piece(*sourceTexture, startX, startY, w, h, kPixelsPerUnit,
                                    rt::Format("Block_{0}", index));
    if (!sprite)
        return nullptr;

    rt::SceneObject* o = blockPrefab ? rt::Instantiate(*blockPrefab, rt::Vec3{})
                                     : &object().scene().CreateObject(rt::Format("Block_{0}", index));
    if (!o)
        return nullptr;
    // A prefab may bring its own renderer, body or collider; these are reused, and only the absent
    // ones are added.
    auto* sr = o->GetComponent<rt::SpriteRenderer>();
    if (!sr)
        sr = &o->AddComponent<rt::SpriteRenderer>();
    sr->sprite = sprite;
    o->transform().SetLocalScale({1, 1, 1});
    if (addPhysics) {
        auto* body = o->GetComponent<rt::PhysicsBody>();
        if (!body)
            body = &o->AddComponent<rt::PhysicsBody>();
        body->SetMass(blockMass);
        // Without gravity the blocks stay where they were scattered until something moves them.
        body->SetGravityScale(0);
        auto* collider = o->GetComponent<rt::BoxCollider>();
        if (!collider)
            collider = &o->AddComponent<rt::BoxCollider>();
        collider->SetSize(blockSize);
    }
    return o;
}

rt::Vec3 SpriteSampler::GetRandomPosition() const {
    const rt::Vec3 C = transform().position();
    float dx = 0, dy = 0;
    // The grid has n columns, the square root of blockCount rounded up, and fills row by row. For
    // 10 blocks of size 1x1, n is 4 and the spacing 1.2, so with 5 live children the next block
    // takes row 1, column 1, at (1.2, 1.2) from the centre.
    if (!randomPosition) {
        const int n = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(blockCount)))));
        const float spacing = 1.2f * std::max(blockSize.x, blockSize.y);
        const int k = LiveChildCount();
        const int row = k / n, column = k - row * n;
        dx = spacing * static_cast<float>(column);
        dy = spacing * static_cast<float>(row);
    } else if (useCircularArea) {
        // Angle and radius are drawn separately, so blocks lie denser near the centre than at the
        // rim.
        const float angle = rt::Random::Range(0.0f, 360.0f) * 3.14159265f / 180.0f;
        const float radius = rt::Random::Range(0.0f, circularRadius);
        dx = radius * std::cos(angle);
        dy = radius * std::sin(angle);
    } else {
        dx = rt::Random::Range(-generationArea.x / 2, generationArea.x / 2);
        dy = rt::Random::Range(-generationArea.y / 2, generationArea.y / 2);
    }
    return {C.x + generationOffset.x + dx, C.y + generationOffset.y + dy, C.z};
}

void SpriteSampler::SetSourceSprite(std::shared_ptr<rt::Sprite> sprite) {
    sourceSprite = std::move(sprite);
    rt::Log::Info("源精灵已设置为: " + (sourceSprite ? sourceSprite->name() : std::string("null")));
}

void SpriteSampler::SetBlockCount(int count) {
    blockCount = std::max(1, count);
    rt::Log::Info("方块数量设置为: {0}", blockCount);
}

void SpriteSampler::SetBlockSize(rt::Vec2 size) {
    // At 100 pixels per unit the floor of 0.1 still gives 10 pixels, so a side cannot round to
    // nothing.
    blockSize = {std::max(0.1f, size.x), std::max(0.1f, size.y)};
    rt::Log::Info("方块大小设置为: {0}", blockSize);
}

void SpriteSampler::SetGenerationArea(rt::Vec2 area) {
    generationArea = {std::max(1.0f, area.x), std::max(1.0f, area.y)};
    rt::Log::Info("生成区域设置为: {0}", generationArea);
}

void SpriteSampler::SetGenerationOffset(rt::Vec2 offset) {
    generationOffset = offset;
    rt::Log::Info("生成中心点偏移设置为: {0}", generationOffset);
}

void SpriteSampler::SetUseCircularArea(bool useCircular) {
    useCircularArea = useCircular;
    rt::Log::Info("圆形生成范围设置为: {0}", useCircular);
}

void SpriteSampler::SetCircularRadius(float radius) {
    circularRadius = std::max(0.1f, radius);
    rt::Log::Info("圆形生成半径设置为: {0}", circularRadius);
}

void SpriteSampler::SetRandomPosition(bool random) {
    randomPosition = random;
    rt::Log::Info("随机生成位置设置为: {0}", random);
}

} // namespace game
