/*
 * Builds the puzzle: picks random spots, puts a gap at each, cuts the matching piece out of
 * sourceSprite and scatters it as a box to be pushed back. GeneratePuzzle runs ClearPuzzle,
 * SelectPuzzlePositions, GenerateGaps and GenerateBoxes in that order, because the later steps
 * read the lists filled by the earlier ones and pair them by index. StartPuzzleEvent triggers it,
 * or OnStart when eventTriggeredOnly is off. The textures of the cut pieces belong to this
 * component, which releases them in ClearPuzzle and WhenDestroyed.
 */
#include "Script/Puzzle/PuzzleManager.h"

#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/Random.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/PhysicsBody.h"
#include "Runtime/Render/Sprite.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "Runtime/Render/Texture.h"
#include "Script/Puzzle/Box.h"
#include "Script/Puzzle/Gap.h"
#include "Script/Puzzle/PictureCut.h"
#include "Script/Shared/EventState.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

namespace {

// Limits the random tries for one position, so a crowded or small area ends in a warning instead
// of an endless loop.
constexpr int kMaxCandidates = 100;

// Raises each side separately: {0.2, 5} becomes {1, 5}. SetSelectionArea relies on this to keep
// zero out of a divisor in GenerateBoxes.
rt::Vec2 AtLeastOne(rt::Vec2 v) { return {std::max(1.0f, v.x), std::max(1.0f, v.y)}; }
const char* OnOff(bool on) { return on ? "启用" : "禁用"; }
// Prefers the sprite's own name, then its texture's; a sprite with neither gives an empty string.
std::string NameOr(const std::shared_ptr<rt::Sprite>& sprite) {
    if (!sprite)
        return "null";
    if (!sprite->name().empty())
        return sprite->name();
    return sprite->texture() ? sprite->texture()->name() : std::string();
}

} // namespace

// Puts the index in the high 32 bits and the generation in the low ones: index 3, generation 2
// gives 0x300000002. With the generation included, an object that reuses the index of a destroyed
// one does not match the old entry.
std::uint64_t PuzzleManager::Key(const rt::SceneObject& o) {
    rt::HandleId id = o.handleId();
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

void PuzzleManager::OnStart() {
    eventManager = rt::FindFirst<EventState>();
    audioSource = GetComponent<rt::AudioSource>();
    if (!audioSource) {
        auto& source = object().AddComponent<rt::AudioSource>();
        source.playOnCreation = false;
        audioSource = &source;
    }
    if (autoSyncSpriteSizes)
        SyncSpriteSizes();
    if (!eventTriggeredOnly) {
        if (sourceSprite)
            GeneratePuzzle();
        else
            rt::Log::Warning("PuzzleManager: 没有设置源精灵！");
        return;
    }
    rt::Log::Info("PuzzleManager: 等待事件管理器通知生成拼图");
}

void PuzzleManager::WhenDestroyed() {
    // The pieces' pictures are ours; their boxes may outlive this component.
    for (const auto& sprite : puzzleSprites)
        if (sprite && sprite->texture())
            sprite->texture()->Release();
    puzzleSprites.clear();
}

void PuzzleManager::StartPuzzleEvent() {
    // A second start is refused, because GeneratePuzzle would clear the puzzle the player is
    // working on.
    if (isPuzzleEventActive) {
        rt::Log::Warning("PuzzleManager: 拼图事件已经在进行中");
        return;
    }
    isPuzzleEventActive = true;
    rt::Log::Info("PuzzleManager: 拼图事件开始");
    GeneratePuzzle();
}

void PuzzleManager::EndPuzzleEvent() {
    if (!isPuzzleEventActive) {
        rt::Log::Warning("PuzzleManager: 拼图事件未在进行中");
        return;
    }
    isPuzzleEventActive = false;
    rt::Log::Info("PuzzleManager: 拼图事件结束");
    ClearPuzzle();
}

void PuzzleManager::PlaySuccessSound() {
    if (successSound && audioSource) {
        audioSource->PlayOneShot(successSound, successSoundVolume);
        rt::Log::Info("PuzzleManager: 播放成功音效");
    }
}

void PuzzleManager::PlayErrorSound() {
    if (errorSound && audioSource) {
        audioSource->PlayOneShot(errorSound, errorSoundVolume);
        rt::Log::Info("PuzzleManager: 播放错误音效");
    }
}

// Pixels per world unit of the background, taken from the denser axis. A 2000 by 1000 texture
// shown at 10 by 10 units gives max(200, 100) = 200. Gaps, boxes and cut pieces are all sized from
// this value, so they must keep using the same one.
float PuzzleManager::BackgroundDensity() const {
    if (!backgroundSprite || !backgroundSprite->texture())
        return kReferenceDensity;
    rt::Vec2 world = backgroundSprite->worldSize();
    // Written as a negated comparison so that NaN takes the fallback too, as zero and negative
    // sizes do.
    if (!(world.x > 0) || !(world.y > 0))
        return kReferenceDensity;
    const auto& texture = *backgroundSprite->texture();
    return std::max(static_cast<float>(texture.width()) / world.x,
                    static_cast<float>(texture.height()) / world.y);
}

// ---- generation ----------------------------------------------------------------

void PuzzleManager::GeneratePuzzle() {
    // Checked before ClearPuzzle, so a missing source leaves the present puzzle standing.
    if (!sourceSprite) {
        rt::Log::Error("PuzzleManager: 源精灵为空！");
        return;
    }
    // The ranges must be up to date before positions are drawn from them.
    if (autoSyncSpriteSizes)
        SyncSpriteSizes();
    if (!ValidateSpriteSizes())
        rt::Log::Warning("PuzzleManager: 精灵尺寸验证失败，但继续生成拼图...");
    // Has to run while the lists still name the old objects and textures. The generating methods
    // only empty their lists; they neither destroy nor release what was in them.
    ClearPuzzle();
    SelectPuzzlePositions();
    GenerateGaps();
    GenerateBoxes();
    rt::Log::Info("拼图生成完成！共生成 {0} 个拼图块", puzzleCount);
}

void PuzzleManager::SyncSpriteSizes() {
    if (!backgroundSprite) {
        rt::Log::Warning("PuzzleManager: 背景精灵为空，无法同步尺寸！");
        return;
    }
    if (!sourceSprite) {
        rt::Log::Warning("PuzzleManager: 源精灵为空，无法同步尺寸！");
        return;
    }
    const rt::Vec2 B = backgroundSprite->worldSize();
    const rt::Vec2 S = sourceSprite->worldSize();
    // Follows the background even when preserveManualRanges is set; that flag protects only the
    // two ranges below.
    selectionArea = B;
    if (!preserveManualRanges) {
        // A background of 20 by 10 units gives a scatter area of 30 by 15 and a movement area of
        // 40 by 20.
        scatterArea = B * 1.5f;
        boxMovementArea = B * 2.0f;
    }
    const char* how = preserveManualRanges ? "(保持手动设置)" : "(自动调整)";
    rt::Log::Info("精灵尺寸同步完成！");
    rt::Log::Info("背景尺寸: {0}", B);
    rt::Log::Info("源精灵尺寸: {0}", S);
    rt::Log::Info("缩放比例: {0}", std::min(B.x / S.x, B.y / S.y));
    rt::Log::Info("选择区域: {0}", selectionArea);
    rt::Log::Info("打散区域: {0} {1}", scatterArea, how);
    rt::Log::Info("移动范围: {0} {1}", boxMovementArea, how);
}

// Compares shapes, not sizes. A 16 by 9 background (1.78) against a 4 by 3 source (1.33) differs
// by 0.44 and fails. The result does not stop GeneratePuzzle, which only logs a warning.
bool PuzzleManager::ValidateSpriteSizes() {
    if (!BothSprites()) {
        rt::Log::Warning("PuzzleManager: 源精灵或背景精灵为空，无法验证尺寸！");
        return false;
    }
    const rt::Vec2 B = backgroundSprite->worldSize();
    const rt::Vec2 S = sourceSprite->worldSize();
    const float background = B.x / B.y, source = S.x / S.y;
    // A hair of slack so that a difference written as exactly 0.1 passes in floats.
    if (std::fabs(background - source) > 0.1f + 1e-6f) {
        rt::Log::Warning("PuzzleManager: 精灵宽高比差异较大！背景: {0:F2}, 源精灵: {1:F2}", background,
                         source);
        return false;
    }
    rt::Log::Info("PuzzleManager: 精灵尺寸验证通过！");
    return true;
}

// Draws random points and keeps one only if it is far enough from those already kept. A position
// that finds no room is left out, so the list may end up shorter than puzzleCount.
void PuzzleManager::SelectPuzzlePositions() {
    selectedPositions.clear();
    const rt::Vec3 C = transform().position();
    if (puzzleCount <= 0)
        return;
    // The limited range changes only where gaps may lie. GenerateBoxes still measures positions
    // against selectionArea, so the choice here does not shift the picture.
    const rt::Vec2 area = limitGapGeneration ? gapGenerationArea : selectionArea;
    const rt::Vec2 offset = limitGapGeneration ? gapGenerationOffset : selectionOffset;
    for (int i = 1; i <= puzzleCount; ++i) {
        bool placed = false;
        for (int attempt = 0; attempt < kMaxCandidates && !placed; ++attempt) {
            // The range is centred on this object plus the offset: centre 5, no offset and a width
            // of 20 give x from -5 to 15.
            float x = C.x + offset.x + rt::Random::Range(-area.x / 2, area.x / 2);
            float y = C.y + offset.y + rt::Random::Range(-area.y / 2, area.y / 2);
            rt::Vec2 candidate{x, y};
            if (IsPositionTooClose(candidate))
                continue;
            selectedPositions.push_back(candidate);
            rt::Log::Info("选择拼图位置 {0}: {1}", i, candidate);
            placed = true;
        }
        if (!placed)
            rt::Log::Warning("无法为拼图位置 {0} 找到合适的位置", i);
    }
}

bool PuzzleManager::IsPositionTooClose(rt::Vec2 newPosition) const {
    // A gapSize of 2 by 1 asks for 3 units between centres, and exactly 3 is accepted. Since 1.5
    // is more than the square root of 2, two upright squares with the longer side cannot overlap,
    // even diagonally.
    const float spacing = 1.5f * std::max(gapSize.x, gapSize.y);
    for (rt::Vec2 p : selectedPositions)
        if (rt::Vec2::Distance(p, newPosition) < spacing)
            return true;
    return false;
}

void PuzzleManager::GenerateGaps() {
    generatedGaps.clear();
    gapToBoxIndex.clear();
    for (std::size_t k = 0; k < selectedPositions.size(); ++k) {
        const rt::Vec2 p = selectedPositions[k];
        const int index = static_cast<int>(k);
        // A prefab replaces the built gap entirely and keeps its own picture and collider.
        rt::SceneObject* gap =
            gapPrefab ? rt::Instantiate(*gapPrefab, rt::Vec3{p.x, p.y, 0}) : CreateGapObject(p, index);
        if (!gap)
            continue;
        // Matters for prefabs, whose own tolerance gives way to gapTolerance; CreateGapObject has
        // already set the same values.
        if (Gap* g = gap->GetComponent<Gap>()) {
            g->canBeFilled = true;
            g->overlapTolerance = gapTolerance;
        }
        generatedGaps.emplace_back(gap);
        // The box does not exist yet. GenerateBoxes walks the same positions in the same order,
        // and GetBoxForGap checks the index against the list, so it returns null until then.
        gapToBoxIndex[Key(*gap)] = index;
        rt::Log::Info("生成缺口 {0} 在位置: {1}，对应箱子索引: {2}", index + 1, p, index);
    }
}

// Adds the renderer and collider before the Gap, whose OnStart uses those it finds and adds its
// own only when they are missing.
rt::SceneObject* PuzzleManager::CreateGapObject(rt::Vec2 position, int index) {
    auto& o = object().scene().CreateObject(rt::Format("Gap_{0}", index));
    o.transform().SetPosition(rt::Vec3{position.x, position.y, 0});
    auto& sr = o.AddComponent<rt::SpriteRenderer>();
    sr.sprite = CreateGapSprite();
    sr.color = {0, 0, 0, 0.8f};
    // Grows with the background's density: at twice kReferenceDensity, a 1 by 1 gapSize becomes a
    // 2 by 2 trigger.
    const rt::Vec2 size = backgroundSprite ? gapSize * (BackgroundDensity() / kReferenceDensity) : gapSize;
    o.AddComponent<rt::BoxCollider>(size, rt::ColliderDef{.isTrigger = true});
    auto& gap = o.AddComponent<Gap>();
    gap.canBeFilled = true;
    gap.overlapTolerance = gapTolerance;
    return &o;
}

// Makes a plain black square. Its side in pixels grows with the density it is drawn at, so its
// size in the world stays about the same: at twice the reference density it has 128 pixels instead
// of 64, packed twice as tightly. Returns null when no texture can be made.
std::shared_ptr<rt::Sprite> PuzzleManager::CreateGapSprite() {
    int side = 64;
    float density = kReferenceDensity;
    if (backgroundSprite) {
        density = BackgroundDensity();
        // The floor of 16 pixels takes over below a quarter of the reference density.
        side = std::max(16, rt::RoundToInt(density / kReferenceDensity * 64));
    }
    auto texture = rt::Texture::Create(side, side, rt::Color::Black(), "PuzzleGap");
    if (!texture)
        return nullptr;
    texture->Commit();
    return rt::Sprite::Whole(texture, density, "PuzzleGap");
}

void PuzzleManager::GenerateBoxes() {
    generatedBoxes.clear();
    puzzleSprites.clear();
    if (!sourceSprite || !sourceSprite->texture())
        return;
    const std::shared_ptr<rt::Texture>& texture = sourceSprite->texture();
    const rt::Rect rect = sourceSprite->rect();
    const int W = static_cast<int>(rect.width), H = static_cast<int>(rect.height);
    for (std::size_t k = 0; k < selectedPositions.size(); ++k) {
        const int index = static_cast<int>(k);
        const rt::Vec2 P = selectedPositions[k];
        const rt::Vec3 C = transform().position();
        // Turns the gap's place into a fraction of the selection area, which stands for the whole
        // picture. With the area centred on 0 and 20 wide, P.x = 5 gives u = (5 + 10) / 20 = 0.75,
        // which is pixel 750 of a picture 1000 wide.
        float u = (P.x - (C.x + selectionOffset.x) + selectionArea.x / 2) / selectionArea.x;
        float v = (P.y - (C.y + selectionOffset.y) + selectionArea.y / 2) / selectionArea.y;
        // A gap range wider than the selection area can push u outside 0 to 1, and u = 1 itself
        // would give pixel 1000 of 1000; the clamp brings that back to 999.
        int centerX = std::clamp(rt::RoundToInt(static_cast<float>(W) * u), 0, std::max(0, W - 1));
        int centerY = std::clamp(rt::RoundToInt(static_cast<float>(H) * v), 0, std::max(0, H - 1));
        auto sprite = CreatePuzzleSprite(texture, rect, centerX, centerY, index);
        // Kept so that the texture can be released later. A null is stored as well, and the
        // releasing loops skip it.
        puzzleSprites.push_back(sprite);
        rt::SceneObject* box = CreateBox(sprite, index);
        if (!box)
            continue;
        // CreateBox does not choose a place, so the box is moved to its scattered one here.
        box->transform().SetPosition(GetScatterPosition());
        generatedBoxes.emplace_back(box);
        // Once paired, the gap accepts this box alone; without a pair it would take whichever box
        // came near.
        if (k < generatedGaps.size())
            if (rt::SceneObject* gapObject = generatedGaps[k].get())
                if (Gap* gap = gapObject->GetComponent<Gap>())
                    gap->SetCorrespondingBox(box);
        rt::Log::Info("生成箱子 {0}，缺口位置: {1}，箱子位置: {2}，像素坐标: ({3}, {4})", index + 1, P,
                      box->transform().position(), centerX, centerY);
    }
}

// Cuts a rectangle around the given centre. It is sized so that, drawn at the background's
// density, it covers boxSize before the object's scale: a density of 100 and a width of 2 give 200
// pixels. The texture passed in is only read, and the piece gets one of its own.
std::shared_ptr<rt::Sprite>
PuzzleManager::CreatePuzzleSprite(const std::shared_ptr<rt::Texture>& sourceTexture, rt::Rect spriteRect,
                                  int centerX, int centerY, int index) {
    if (!sourceTexture)
        return nullptr;
    const float D = BackgroundDensity();
    const int xMin = static_cast<int>(spriteRect.x), yMin = static_cast<int>(spriteRect.y);
    const int W = static_cast<int>(spriteRect.width), H = static_cast<int>(spriteRect.height);
    int w = std::max(1, rt::RoundToInt(D * boxSize.x));
    int h = std::max(1, rt::RoundToInt(D * boxSize.y));
    if (w > W || h > H) {
        // The copy would leave the picture: a smaller piece keeps the pair playable.
        w = std::min(w, W);
        h = std::min(h, H);
        rt::Log::Warning("PuzzleManager: 拼图块大于源精灵，已裁剪为 {0}x{1}", w, h);
        // Both sizes were at least 1 before the cut, so this happens only when the sprite's
        // rectangle is itself under one pixel.
        if (w < 1 || h < 1)
            return nullptr;
    }
    // The centre is measured in the sprite's rectangle, which need not start at the
    // texture's corner.
    int x0 = xMin + centerX - w / 2, y0 = yMin + centerY - h / 2;
    // Slides the rectangle back inside the sprite without shrinking it, as PictureCut::Piece
    // demands. With xMin 0, W 1000 and w 200, a centre of 950 would start at 850 and is moved to
    // 800. The min cannot go below xMin, because w was limited to W above.
    x0 = x0 < xMin ? xMin : std::min(x0, xMin + W - w);
    y0 = y0 < yMin ? yMin : std::min(y0, yMin + H - h);
    return PictureCut::Piece(*sourceTexture, x0, y0, w, h, D, rt::Format("PuzzlePiece_{0}", index));
}

// Uses the components a prefab brings and adds those it lacks, so even a bare prefab works. The
// picture, scale, body mass, gravity and collider size are overwritten in either case.
rt::SceneObject* PuzzleManager::CreateBox(const std::shared_ptr<rt::Sprite>& puzzleSprite, int index) {
    rt::SceneObject* o = boxPrefab ? rt::Instantiate(*boxPrefab, rt::Vec3{})
                                   : &object().scene().CreateObject(rt::Format("Box_{0}", index));
    if (!o)
        return nullptr;
    auto* sr = o->GetComponent<rt::SpriteRenderer>();
    if (!sr)
        sr = &o->AddComponent<rt::SpriteRenderer>();
    sr->sprite = puzzleSprite;
    // The same factor CreateGapObject uses for its trigger, so a box and its gap's trigger grow
    // together.
    const float scale = backgroundSprite ? BackgroundDensity() / kReferenceDensity : 1.0f;
    o->transform().SetLocalScale({scale, scale, scale});
    auto* body = o->GetComponent<rt::PhysicsBody>();
    if (!body)
        body = &o->AddComponent<rt::PhysicsBody>();
    body->SetMass(5);
    // The boxes must stay where they are scattered until pushed; gravity would pull them down.
    body->SetGravityScale(0);
    auto* collider = o->GetComponent<rt::BoxCollider>();
    if (!collider)
        collider = &o->AddComponent<rt::BoxCollider>();
    collider->SetSize(boxSize);
    auto* box = o->GetComponent<Box>();
    if (!box)
        box = &o->AddComponent<Box>();
    box->canBePushed = true;
    box->mass = 1;
    if (limitBoxMovement) {
        // A prefab's own bounds win only when both flags are set. A Box added above has
        // useMovementBounds off by default and so takes the manager's range.
        if (useBoxScriptBounds && box->useMovementBounds) {
            rt::Log::Info("使用Box脚本中预设的移动范围: X({0}, {1}), Y({2}, {3})", box->minX, box->maxX,
                          box->minY, box->maxY);
        } else {
            const rt::Vec3 C = transform().position();
            // Turns centre and area into fixed limits: a centre of 0 and an area of 40 by 20 give
            // X from -20 to 20 and Y from -10 to 10. They are worked out once, so moving this
            // object later does not move them.
            const float cx = C.x + boxMovementOffset.x, hw = boxMovementArea.x / 2;
            const float cy = C.y + boxMovementOffset.y, hh = boxMovementArea.y / 2;
            box->SetMovementBounds(true, cx - hw, cx + hw, cy - hh, cy + hh);
            rt::Log::Info("使用PuzzleManager设置的移动范围: X({0}, {1}), Y({2}, {3})", cx - hw, cx + hw,
                          cy - hh, cy + hh);
        }
    }
    return o;
}

// Tries again only to keep away from the player; other boxes and gaps are not looked at. When
// every try fails the last candidate is used, so each box still gets a place.
rt::Vec3 PuzzleManager::GetScatterPosition() {
    const rt::Vec3 C = transform().position();
    rt::Vec3 candidate = C;
    for (int attempt = 0; attempt < kMaxCandidates; ++attempt) {
        float x = C.x + scatterOffset.x + rt::Random::Range(-scatterArea.x / 2, scatterArea.x / 2);
        float y = C.y + scatterOffset.y + rt::Random::Range(-scatterArea.y / 2, scatterArea.y / 2);
        candidate = {x, y, C.z};
        if (!avoidPlayer || !IsPositionTooCloseToPlayer(candidate))
            return candidate;
    }
    rt::Log::Warning("无法找到避开玩家的箱子生成位置，使用随机位置");
    return candidate;
}

// Without a player object nothing counts as too close, and the first candidate is taken. The
// distance includes z.
bool PuzzleManager::IsPositionTooCloseToPlayer(rt::Vec3 position) const {
    rt::SceneObject* player = playerObject.get();
    if (!avoidPlayer || !player)
        return false;
    return rt::Vec3::Distance(position, player->transform().position()) < avoidPlayerDistance;
}

void PuzzleManager::DestroyObject(rt::SceneObject& o) { object().scene().Destroy(o); }

// Objects that are already gone, such as a solved pair, give null and are skipped. The textures
// are released only after the boxes that show them have been handed to Destroy. On an empty puzzle
// this does no more than log.
void PuzzleManager::ClearPuzzle() {
    for (const auto& gap : generatedGaps)
        if (rt::SceneObject* o = gap.get())
            DestroyObject(*o);
    generatedGaps.clear();
    gapToBoxIndex.clear();
    for (const auto& box : generatedBoxes)
        if (rt::SceneObject* o = box.get())
            DestroyObject(*o);
    generatedBoxes.clear();
    for (const auto& sprite : puzzleSprites)
        if (sprite && sprite->texture())
            sprite->texture()->Release();
    puzzleSprites.clear();
    selectedPositions.clear();
    rt::Log::Info("拼图已清除");
}

// ---- queries -------------------------------------------------------------------

int PuzzleManager::GetCompletedPuzzleCount() const {
    // A filled gap counts until RemoveAfter destroys it; after that its reference gives null and
    // is passed over.
    int n = 0;
    for (const auto& ref : generatedGaps)
        if (rt::SceneObject* o = ref.get())
            if (Gap* gap = o->GetComponent<Gap>(); gap && gap->IsFilled())
                ++n;
    return n;
}

// Returns null for a gap not in the map, an index beyond the list, or a box that has since been
// destroyed.
rt::SceneObject* PuzzleManager::GetBoxForGap(const rt::SceneObject* gap) const {
    if (!gap)
        return nullptr;
    auto it = gapToBoxIndex.find(Key(*gap));
    if (it == gapToBoxIndex.end() || it->second < 0 || it->second >= static_cast<int>(generatedBoxes.size()))
        return nullptr;
    return generatedBoxes[static_cast<std::size_t>(it->second)].get();
}

// The map leads only from gap to box, so this way round the list is searched and the gap at the
// same index returned. The result is null once that gap is gone.
rt::SceneObject* PuzzleManager::GetGapForBox(const rt::SceneObject* box) const {
    if (!box)
        return nullptr;
    for (std::size_t i = 0; i < generatedBoxes.size(); ++i)
        if (generatedBoxes[i] == box)
            return i < generatedGaps.size() ? generatedGaps[i].get() : nullptr;
    return nullptr;
}

// ---- setters -------------------------------------------------------------------

void PuzzleManager::SetPuzzleCount(int count) {
    // Zero and negative counts become 1. The new count applies from the next GeneratePuzzle; a
    // puzzle already laid out keeps its pieces.
    puzzleCount = std::max(1, count);
    rt::Log::Info("拼图数量设置为: {0}", puzzleCount);
}

void PuzzleManager::SetSourceSprite(std::shared_ptr<rt::Sprite> sprite) {
    sourceSprite = std::move(sprite);
    // Reads the member, because the parameter has been moved from.
    rt::Log::Info("源精灵设置为: " + NameOr(sourceSprite));
    // The two sprites may be set in either order; the sync waits for the second, since it needs
    // both sizes.
    if (autoSyncSpriteSizes && backgroundSprite)
        SyncSpriteSizes();
}

void PuzzleManager::SetBackgroundSprite(std::shared_ptr<rt::Sprite> sprite) {
    backgroundSprite = std::move(sprite);
    rt::Log::Info("背景精灵设置为: " + NameOr(backgroundSprite));
    if (autoSyncSpriteSizes && sourceSprite)
        SyncSpriteSizes();
}

// Lasts only until the next SyncSpriteSizes, which puts the background's size here.
void PuzzleManager::SetSelectionArea(rt::Vec2 area) {
    selectionArea = AtLeastOne(area);
    rt::Log::Info("选择范围设置为: {0}", selectionArea);
}

// Like the box movement area, this survives a sync only while preserveManualRanges is set.
void PuzzleManager::SetScatterArea(rt::Vec2 area) {
    scatterArea = AtLeastOne(area);
    rt::Log::Info("打散范围设置为: {0}", scatterArea);
}

void PuzzleManager::SetGapGenerationArea(rt::Vec2 area) {
    gapGenerationArea = AtLeastOne(area);
    rt::Log::Info("缺口生成范围设置为: {0}", gapGenerationArea);
}

void PuzzleManager::SetGapGenerationOffset(rt::Vec2 offset) {
    gapGenerationOffset = offset;
    rt::Log::Info("缺口生成范围偏移设置为: {0}", gapGenerationOffset);
}

void PuzzleManager::SetLimitGapGeneration(bool limit) {
    limitGapGeneration = limit;
    rt::Log::Info(std::string("缺口生成范围限制: ") + OnOff(limit));
}

void PuzzleManager::SetUseBoxScriptBounds(bool useBoxScript) {
    useBoxScriptBounds = useBoxScript;
    rt::Log::Info("是否使用Box脚本移动范围设置: {0}", useBoxScript);
}

void PuzzleManager::SetLimitBoxMovement(bool limit) {
    limitBoxMovement = limit;
    rt::Log::Info(std::string("箱子移动范围限制: ") + OnOff(limit));
}

void PuzzleManager::SetBoxMovementArea(rt::Vec2 area) {
    boxMovementArea = AtLeastOne(area);
    rt::Log::Info("箱子移动范围设置为: {0}", boxMovementArea);
}

void PuzzleManager::SetBoxMovementOffset(rt::Vec2 offset) {
    boxMovementOffset = offset;
    rt::Log::Info("箱子移动范围偏移设置为: {0}", boxMovementOffset);
}

void PuzzleManager::SetAvoidPlayer(bool avoid) {
    avoidPlayer = avoid;
    rt::Log::Info("箱子生成避开玩家设置为: {0}", avoid);
}

void PuzzleManager::SetAvoidPlayerDistance(float distance) {
    // A negative distance becomes 0, which accepts every place, since no distance is below 0.
    avoidPlayerDistance = std::max(0.0f, distance);
    rt::Log::Info("避开玩家距离设置为: {0}", avoidPlayerDistance);
}

void PuzzleManager::SetPlayerObject(rt::SceneObject* player) {
    playerObject = player;
    rt::Log::Info("玩家对象设置为: " + (player ? player->name() : std::string("null")));
}

void PuzzleManager::SetAutoSyncSpriteSizes(bool autoSync) {
    autoSyncSpriteSizes = autoSync;
    rt::Log::Info("自动同步精灵尺寸设置为: {0}", autoSync);
    // Switching it on updates the ranges at once; switching it off leaves the last ones in place.
    if (autoSync && BothSprites())
        SyncSpriteSizes();
}

void PuzzleManager::SetPreserveManualRanges(bool preserve) {
    preserveManualRanges = preserve;
    rt::Log::Info("保持手动设置范围设置为: {0}", preserve);
    // Clearing the flag while auto sync is on replaces the manual scatter and movement ranges at
    // once; setting it leaves them as they are.
    if (autoSyncSpriteSizes && BothSprites())
        SyncSpriteSizes();
}

void PuzzleManager::TogglePreserveManualRanges() {
    preserveManualRanges = !preserveManualRanges;
    rt::Log::Info("保持手动设置范围切换为: {0}", preserveManualRanges);
    // Needed as in SetPreserveManualRanges, so that switching the flag off takes effect without
    // waiting for the next generation.
    if (autoSyncSpriteSizes && BothSprites())
        SyncSpriteSizes();
}

} // namespace game
