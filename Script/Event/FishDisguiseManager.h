#pragma once
// During the blind-box event every fish wears the player's picture, all at one
// height, so the player cannot tell which fish are edible.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Math.h"
#include "Script/Shared/Disguises.h"

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

namespace rt {
class SpriteRenderer;
class PhysicsBody;
class Sprite;
} // namespace rt

namespace game {

class Fish;
class PlayerController;

class FishDisguiseManager final : public Disguises {
public:
    using IndexedBases = std::tuple<Disguises>;
    struct FishDisguiseData {
        float originalSize = 0;
        rt::Ref<rt::SpriteRenderer> originalRenderer;
        bool originalRendererEnabled = true;
        std::shared_ptr<rt::Sprite> originalSprite;
        rt::Color originalColor;
        rt::Ref<rt::PhysicsBody> rb;
        rt::Vec2 originalVelocity;
        float originalAngularVelocity = 0;
        rt::Vec3 originalPosition;
        rt::Ref<rt::SceneObject> overlayObject;
        rt::Ref<rt::SpriteRenderer> overlayRenderer;
    };

    rt::Color disguiseColor = rt::Color::White();

    void ApplyDisguiseToAllFish();
    void ApplyDisguiseToFish(Fish& fish) override;
    void RemoveDisguiseFromFish(Fish& fish);
    void RemoveDisguiseFromAllFish();
    bool IsFishDisguised(const Fish& fish) const override;
    void SyncDisguiseFlip(Fish& fish);
    float GetOriginalSize(const Fish* fish) const;
    std::size_t disguisedCount() const { return disguisedFish.size(); }
    // Counts every disguise put on or taken off: the same count, the same fish in disguise.
    std::uint64_t changes() const { return disguiseChanges; }

protected:
    void OnStart() override;

private:
    std::shared_ptr<rt::Sprite> PlayerSprite() const;
    float TargetHeight() const;
    void Disguise(Fish& fish, const std::shared_ptr<rt::Sprite>& picture, float height);
    void Reveal(const rt::HandleId& id);

    struct IdLess {
        bool operator()(const rt::HandleId& a, const rt::HandleId& b) const {
            return a.index != b.index ? a.index < b.index : a.generation < b.generation;
        }
    };
    // Keyed by the fish's handle: a destroyed fish's record stays until the next full reveal.
    std::map<rt::HandleId, FishDisguiseData, IdLess> disguisedFish;
    rt::Ref<PlayerController> playerController;
    std::uint64_t disguiseChanges = 0;
};

} // namespace game
