#pragma once
// One slot of the puzzle: a dark square over the picture that waits for its box.
// When the box's centre comes within the tolerance the gap is filled: it scores,
// shows "+20", plays its sounds, and 0.1 s later removes the box and itself and
// tells the event manager.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Math.h"
#include "Runtime/Core/ResourceStore.h"

#include <memory>

namespace rt {
class AudioClip;
class AudioSource;
class Sprite;
class SpriteRenderer;
} // namespace rt

namespace game {

class Gap final : public rt::Component {
public:
    static constexpr int kFillScore = 20;
    static constexpr float kRemovalDelay = 0.1f;

    float overlapTolerance = 0.5f;
    bool canBeFilled = true;
    rt::Ref<rt::SceneObject> correspondingBox;
    rt::TemplateRef fillEffectPrefab;
    std::shared_ptr<rt::AudioClip> fillSound;
    rt::Color gapColor{0.5f, 0.3f, 0.1f, 0.8f};
    bool showOverlapRange = true;
    std::shared_ptr<rt::Sprite> targetSprite;
    bool showTargetImage = true;
    float targetImageAlpha = 0.5f;

    void SetCorrespondingBox(rt::SceneObject* box);
    rt::SceneObject* GetCorrespondingBox() const { return correspondingBox.get(); }
    bool IsCorrespondingBox(const rt::SceneObject* box) const;
    void SetOverlapTolerance(float tolerance);
    void SetCanBeFilled(bool canFill);
    bool IsFilled() const { return isFilled; }
    void ManualFill();
    void SetTargetSprite(std::shared_ptr<rt::Sprite> sprite);
    void SetShowTargetImage(bool show);
    void SetTargetImageAlpha(float alpha);
    void UpdateDisplay();
    float TargetImageAlpha() const { return targetImageAlpha; }
    rt::SpriteRenderer* TargetImageRenderer() const;

protected:
    void OnStart() override;
    void EveryFrame() override;
    void TriggerBegin(rt::Collider& other) override;
    void TriggerStay(rt::Collider& other) override;

private:
    bool Testing() const { return canBeFilled && !isFilled; }
    bool Fits(const rt::SceneObject& box, float& distance) const;
    void OnTrigger(rt::Collider& other, bool begin);
    void FillGap(rt::SceneObject* box);
    rt::Routine RemoveAfter(rt::Ref<rt::SceneObject> box, float delay);

    rt::Ref<rt::SpriteRenderer> spriteRenderer;
    rt::Ref<rt::SpriteRenderer> targetImageRenderer;
    rt::Ref<rt::AudioSource> audioSource;
    bool isFilled = false;
};

} // namespace game
