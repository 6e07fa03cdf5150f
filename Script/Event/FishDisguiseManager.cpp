/*
 * Hides a fish's own sprite behind a child object that shows the player's sprite, and undoes this
 * from a saved record. Disguise builds the overlay and files the record under the fish's handle;
 * Reveal destroys the overlay, restores the renderer and drops the record. The apply methods
 * depend on the player found in OnStart, and without a player sprite they only log a warning.
 */
#include "Script/Event/FishDisguiseManager.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Physics/PhysicsBody.h"
#include "Runtime/Render/Sprite.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "Script/Fish/Fish.h"
#include "Script/Player/PlayerController.h"

#include <algorithm>
#include <vector>

namespace game {

void FishDisguiseManager::OnStart() {
    playerController = rt::FindFirst<PlayerController>();
    if (!playerController)
        rt::Log::Warning("FishDisguiseManager: 未找到PlayerController，无法同步主角精灵图");
}

std::shared_ptr<rt::Sprite> FishDisguiseManager::PlayerSprite() const {
    PlayerController* p = playerController.get();
    if (!p)
        return nullptr;
    auto* sr = p->GetComponent<rt::SpriteRenderer>();
    return sr ? sr->sprite : nullptr;
}

// The player's local x scale times a factor chosen by level: a scale of 0.5 gives 2.15 up to level
// 2, 4.9 at level 3 and 2.5 above that. Without a player the height is 1.
float FishDisguiseManager::TargetHeight() const {
    PlayerController* p = playerController.get();
    if (!p)
        return 1;
    int level = p->GetLevel();
    float factor = level <= 2 ? 4.3f : (level == 3 ? 9.8f : 5.0f);
    return p->transform().localScale().x * factor;
}

void FishDisguiseManager::ApplyDisguiseToAllFish() {
    auto picture = PlayerSprite();
    if (!picture) {
        rt::Log::Warning("FishDisguiseManager: 无法获取主角精灵图，跳过伪装");
        return;
    }
    float height = TargetHeight();
    for (Fish* fish : rt::FindAll<Fish>())
        Disguise(*fish, picture, height);
}

void FishDisguiseManager::ApplyDisguiseToFish(Fish& fish) {
    auto picture = PlayerSprite();
    if (!picture) {
        rt::Log::Warning("FishDisguiseManager: 无法获取主角精灵图，跳过伪装");
        return;
    }
    Disguise(fish, picture, TargetHeight());
}

void FishDisguiseManager::Disguise(Fish& fish, const std::shared_ptr<rt::Sprite>& picture, float height) {
    // A second pass must not reach the save below: the renderer is already off by then, and that
    // would be recorded as its original state.
    if (!picture || disguisedFish.contains(fish.handleId()))
        return;
    auto* renderer = fish.GetComponent<rt::SpriteRenderer>();
    if (!renderer)
        return;
    FishDisguiseData data;
    data.originalSize = fish.size;
    data.originalRenderer = renderer;
    data.originalRendererEnabled = renderer->enabled();
    data.originalSprite = renderer->sprite;
    data.originalColor = renderer->color;
    auto* body = fish.GetComponent<rt::PhysicsBody>();
    if (body) {
        data.rb = body;
        data.originalVelocity = body->velocity();
        data.originalAngularVelocity = body->angularVelocity();
        data.originalPosition = fish.transform().position();
    }
    rt::SceneObject& overlay = fish.object().scene().CreateObject("DisguiseOverlay", &fish.object());
    overlay.transform().SetLocalPosition({});
    overlay.transform().SetLocalRotation(0);
    float h = std::max(picture->worldSize().y, 0.0001f);
    float s = std::max(fish.transform().lossyScale().y, 0.0001f);
    float H = std::max(height, 0.0001f);
    // The overlay inherits the fish's scale, so that is divided out. For a target of 6, a fish
    // scale of 2 and a picture height of 1.5, k is 6 / 3 = 2, and 1.5 * 2 * 2 gives back 6. The
    // 0.0001 floors keep the divisor above zero.
    float k = H / (s * h);
    overlay.transform().SetLocalScale({k, k, 1});
    auto& overlayRenderer = overlay.AddComponent<rt::SpriteRenderer>();
    overlayRenderer.sprite = picture;
    overlayRenderer.color = disguiseColor;
    overlayRenderer.SetSortingLayer(renderer->sortingLayer());
    overlayRenderer.sortingOrder = renderer->sortingOrder;
    overlayRenderer.flipX = renderer->flipX;
    overlayRenderer.flipY = renderer->flipY;
    renderer->SetEnabled(false);
    data.overlayObject = &overlay;
    data.overlayRenderer = &overlayRenderer;
    // Copied out first, because data is moved into the map below and must not be read afterwards.
    rt::Vec2 position = data.originalPosition.xy(), velocity = data.originalVelocity;
    float spin = data.originalAngularVelocity;
    disguisedFish.emplace(fish.handleId(), std::move(data));
    ++disguiseChanges;
    if (body) {
        body->SetPosition(position);
        body->SetVelocity(velocity);
        body->SetAngularVelocity(spin);
    }
}

void FishDisguiseManager::Reveal(const rt::HandleId& id) {
    auto it = disguisedFish.find(id);
    if (it == disguisedFish.end())
        return;
    FishDisguiseData& data = it->second;
    // The overlay and the renderer may already be destroyed, so each is checked on its own.
    if (rt::SceneObject* overlay = data.overlayObject.get())
        rt::Destroy(*overlay);
    if (rt::SpriteRenderer* renderer = data.originalRenderer.get()) {
        renderer->sprite = data.originalSprite;
        renderer->color = data.originalColor;
        renderer->SetEnabled(data.originalRendererEnabled);
    }
    disguisedFish.erase(it);
    ++disguiseChanges;
}

void FishDisguiseManager::RemoveDisguiseFromFish(Fish& fish) { Reveal(fish.handleId()); }

void FishDisguiseManager::RemoveDisguiseFromAllFish() {
    // Reveal erases from the map, which would invalidate the iterator of a loop over it, so the
    // handles are copied first.
    std::vector<rt::HandleId> keys;
    for (const auto& [id, data] : disguisedFish)
        keys.push_back(id);
    for (const auto& id : keys)
        if (rt::HandleTable::Resolve(id))
            Reveal(id);
    // Drops the records of fish destroyed while disguised, which the loop passed over.
    disguisedFish.clear();
    ++disguiseChanges;
}

bool FishDisguiseManager::IsFishDisguised(const Fish& fish) const {
    return disguisedFish.contains(fish.handleId());
}

void FishDisguiseManager::SyncDisguiseFlip(Fish& fish) {
    auto it = disguisedFish.find(fish.handleId());
    if (it == disguisedFish.end())
        return;
    rt::SpriteRenderer* own = fish.GetComponent<rt::SpriteRenderer>();
    rt::SpriteRenderer* overlay = it->second.overlayRenderer.get();
    // The fish's own renderer is switched off but still holds the flips, which are copied to the
    // visible overlay.
    if (own && overlay) {
        overlay->flipX = own->flipX;
        overlay->flipY = own->flipY;
    }
}

float FishDisguiseManager::GetOriginalSize(const Fish* fish) const {
    if (!fish)
        return 0;
    auto it = disguisedFish.find(fish->handleId());
    return it != disguisedFish.end() ? it->second.originalSize : fish->size;
}

} // namespace game
