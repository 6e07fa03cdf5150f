#include "Script/FishSizeCue.h"

#include "Runtime/Core/Scene.h"
#include "Runtime/Render/Sprite.h"
#include "Runtime/Render/SpriteOutline.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "Script/Event/EventManager.h"
#include "Script/Event/FishDisguiseManager.h"
#include "Script/Fish/Fish.h"
#include "Script/GameManager.h"
#include "Script/Player/PlayerController.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

bool BlindBoxRunning() {
    const EventManager* events = rt::FindFirst<EventManager>();
    return events && events->activeType == GameEventType::FishBlindBox;
}

} // namespace

FishSizeCue::Cue FishSizeCue::CueFor(const Fish& fish) const {
    if (!showCue || BlindBoxRunning())
        return Cue::None;
    const GameManager* referee = rt::FindFirst<GameManager>();
    const PlayerController* player = rt::FindFirst<PlayerController>();
    if (!referee || !player)
        return Cue::None;
    // A fish still in disguise as the event ends keeps it until it is revealed.
    if (const FishDisguiseManager* disguise = rt::FindFirst<FishDisguiseManager>();
        disguise && disguise->IsFishDisguised(fish))
        return Cue::None;
    switch (referee->JudgeContact(*player, fish)) {
    case GameManager::ContactOutcome::PlayerLoses:
        return Cue::Danger;
    case GameManager::ContactOutcome::PlayerEats:
        return Cue::Edible;
    case GameManager::ContactOutcome::EatRefused:
        break;
    }
    return Cue::None;
}

rt::SpriteRenderer* FishSizeCue::OutlineOf(const Fish& fish) {
    rt::SceneObject* ring = fish.object().FindChild(kOutlineName);
    return ring ? ring->GetComponent<rt::SpriteRenderer>() : nullptr;
}

void FishSizeCue::LateFrame() {
    // Off and already cleared: nothing to walk.
    if (!showCue && !shownLastFrame)
        return;
    for (Fish* fish : rt::FindAll<Fish>())
        Show(*fish, CueFor(*fish));
    shownLastFrame = showCue;
}

void FishSizeCue::Show(Fish& fish, Cue cue) {
    rt::SpriteRenderer* ring = OutlineOf(fish);
    if (cue == Cue::None) {
        if (ring && ring->enabled())
            ring->SetEnabled(false);
        return;
    }
    const rt::SpriteRenderer* body = fish.GetComponent<rt::SpriteRenderer>();
    if (!body || !body->sprite)
        return;
    if (!ring) {
        rt::SceneObject& o = fish.object().scene().CreateObject(kOutlineName);
        o.SetParent(&fish.object(), false);
        ring = &o.AddComponent<rt::SpriteRenderer>();
    }
    const float scale = std::fabs(fish.transform().lossyScale().x);
    const int pixels =
        std::clamp(static_cast<int>(std::lround(outlineAtScaleOne / std::max(scale, 0.01f))), 2, 24);
    ring->sprite = OutlineFor(body->sprite, pixels);
    ring->SetSortingLayer(body->sortingLayer());
    ring->sortingOrder = body->sortingOrder;
    ring->flipX = body->flipX;
    ring->flipY = body->flipY;
    ring->color = cue == Cue::Danger ? dangerColor : edibleColor;
    if (!ring->enabled())
        ring->SetEnabled(true);
}

std::shared_ptr<rt::Sprite> FishSizeCue::OutlineFor(const std::shared_ptr<rt::Sprite>& picture, int pixels) {
    const auto key = std::make_pair(picture.get(), pixels);
    auto it = outlines.find(key);
    if (it != outlines.end())
        return it->second.outline;
    auto made = rt::SpriteOutline::Make(*picture, pixels);
    outlines[key] = {picture, made};
    return made;
}

} // namespace game
