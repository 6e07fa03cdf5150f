#pragma once
// Builds and clears the sliding-block puzzle of the puzzle event: dark gaps at
// random places over the level's picture, and for each gap a pushable box
// carrying the piece of the source picture that belongs there, scattered away
// from the player. While the event runs the player cannot eat.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Math.h"
#include "Runtime/Core/ResourceStore.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace rt {
class AudioClip;
class AudioSource;
class Sprite;
class Texture;
} // namespace rt

namespace game {

class EventState;

class PuzzleManager final : public rt::Component {
public:
    // Gaps and boxes are sized against this density (pixels per world unit).
    static constexpr float kReferenceDensity = 50;

    int puzzleCount = 6;
    rt::Vec2 selectionArea{10, 8};
    rt::Vec2 selectionOffset{0, 0};
    rt::TemplateRef gapPrefab;
    rt::Vec2 gapSize{1, 1};
    float gapTolerance = 0.3f;
    rt::TemplateRef boxPrefab;
    rt::Vec2 boxSize{1, 1};
    rt::Vec2 scatterArea{15, 10};
    rt::Vec2 scatterOffset{0, -5};
    bool avoidPlayer = true;
    float avoidPlayerDistance = 3;
    rt::Ref<rt::SceneObject> playerObject;
    bool limitBoxMovement = true;
    bool useBoxScriptBounds = true;
    rt::Vec2 boxMovementArea{20, 15};
    rt::Vec2 boxMovementOffset{0, 0};
    std::shared_ptr<rt::Sprite> sourceSprite;
    std::shared_ptr<rt::Sprite> backgroundSprite;
    bool autoSyncSpriteSizes = true;
    bool preserveManualRanges = true;
    bool showSelectionArea = true;
    bool showScatterArea = true;
    bool eventTriggeredOnly = true;
    std::shared_ptr<rt::AudioClip> errorSound;
    float errorSoundVolume = 0.7f;
    std::shared_ptr<rt::AudioClip> successSound;
    float successSoundVolume = 0.8f;
    bool limitGapGeneration = false;
    rt::Vec2 gapGenerationArea{10, 8};
    rt::Vec2 gapGenerationOffset{0, 0};
    bool showGapGenerationArea = true;
    rt::Color selectionColor{0, 1, 0, 0.3f};
    rt::Color scatterColor{1, 0, 0, 0.3f};

    // Read by the referee, which refuses every eat while it is set.
    bool isPuzzleEventActive = false;

    // The event manager's calls.
    void StartPuzzleEvent();
    void EndPuzzleEvent();
    bool IsPuzzleEventActive() const { return isPuzzleEventActive; }
    // Gaps the last generation actually built: fewer than puzzleCount when some
    // position found no room.
    int GetGeneratedGapCount() const { return static_cast<int>(generatedGaps.size()); }
    void PlayErrorSound();
    void PlaySuccessSound();

    // Generation.
    void GeneratePuzzle();
    void ClearPuzzle();
    void SyncSpriteSizes();
    bool ValidateSpriteSizes();
    void SelectPuzzlePositions();
    bool IsPositionTooClose(rt::Vec2 newPosition) const;
    void GenerateGaps();
    rt::SceneObject* CreateGapObject(rt::Vec2 position, int index);
    std::shared_ptr<rt::Sprite> CreateGapSprite();
    void GenerateBoxes();
    std::shared_ptr<rt::Sprite> CreatePuzzleSprite(const std::shared_ptr<rt::Texture>& sourceTexture,
                                                   rt::Rect spriteRect, int centerX, int centerY, int index);
    rt::SceneObject* CreateBox(const std::shared_ptr<rt::Sprite>& puzzleSprite, int index);
    rt::Vec3 GetScatterPosition();
    bool IsPositionTooCloseToPlayer(rt::Vec3 position) const;
    // Pixels per world unit of the background picture (the reference without one).
    float BackgroundDensity() const;

    // Queries for tools.
    int GetCompletedPuzzleCount() const;
    bool IsPuzzleComplete() const { return GetCompletedPuzzleCount() >= puzzleCount; }
    rt::SceneObject* GetBoxForGap(const rt::SceneObject* gap) const;
    rt::SceneObject* GetGapForBox(const rt::SceneObject* box) const;
    const std::vector<rt::Vec2>& SelectedPositions() const { return selectedPositions; }
    // For tools that place gaps by hand before GenerateGaps and GenerateBoxes.
    std::vector<rt::Vec2>& EditSelectedPositions() { return selectedPositions; }
    const std::vector<rt::Ref<rt::SceneObject>>& GeneratedGaps() const { return generatedGaps; }
    const std::vector<rt::Ref<rt::SceneObject>>& GeneratedBoxes() const { return generatedBoxes; }
    const std::vector<std::shared_ptr<rt::Sprite>>& PuzzleSprites() const { return puzzleSprites; }

    // Setters for tools and UI controls; each logs what it stored.
    void SetPuzzleCount(int count);
    void SetSourceSprite(std::shared_ptr<rt::Sprite> sprite);
    void SetBackgroundSprite(std::shared_ptr<rt::Sprite> sprite);
    void SetSelectionArea(rt::Vec2 area);
    void SetScatterArea(rt::Vec2 area);
    void SetGapGenerationArea(rt::Vec2 area);
    void SetGapGenerationOffset(rt::Vec2 offset);
    void SetLimitGapGeneration(bool limit);
    void SetUseBoxScriptBounds(bool useBoxScript);
    void SetLimitBoxMovement(bool limit);
    void SetBoxMovementArea(rt::Vec2 area);
    void SetBoxMovementOffset(rt::Vec2 offset);
    void SetAvoidPlayer(bool avoid);
    void SetAvoidPlayerDistance(float distance);
    void SetPlayerObject(rt::SceneObject* player);
    void SetAutoSyncSpriteSizes(bool autoSync);
    void SetPreserveManualRanges(bool preserve);
    void TogglePreserveManualRanges();

protected:
    void OnStart() override;
    void WhenDestroyed() override;

private:
    bool BothSprites() const { return sourceSprite && backgroundSprite; }
    void DestroyObject(rt::SceneObject& o);
    static std::uint64_t Key(const rt::SceneObject& o);

    std::vector<rt::Vec2> selectedPositions;
    std::vector<rt::Ref<rt::SceneObject>> generatedGaps;
    std::vector<rt::Ref<rt::SceneObject>> generatedBoxes;
    std::vector<std::shared_ptr<rt::Sprite>> puzzleSprites;
    std::map<std::uint64_t, int> gapToBoxIndex; // by the gap's handle
    rt::Ref<EventState> eventManager;
    rt::Ref<rt::AudioSource> audioSource;
};

} // namespace game
