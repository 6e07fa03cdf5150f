/*
 * Disguises the fish and starts a routine on the EventManager that turns nearby edible fish away
 * from the player. Without a disguise manager neither happens. The routine ends when the event is
 * no longer active, the manager is gone, or CleanUp stops it.
 */
#include "Script/Event/Effects/FishBlindBoxEffect.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Core/Scene.h"
#include "Script/Event/EventManager.h"
#include "Script/Event/FishDisguiseManager.h"
#include "Script/Fish/Fish.h"
#include "Script/Player/PlayerController.h"

namespace game {

float FishBlindBoxEffect::Duration(const EventManager& events) const { return events.fishBlindBoxDuration; }

void FishBlindBoxEffect::Apply(EventManager& events) const {
    if (auto* d = events.fishDisguiseManager.get()) {
        d->ApplyDisguiseToAllFish();
        events.StartRoutine(FishEscape(&events));
    }
}

void FishBlindBoxEffect::CleanUp(EventManager& events) const {
    if (auto* d = events.fishDisguiseManager.get()) {
        d->RemoveDisguiseFromAllFish();
        events.StopAllRoutines();
    }
}

// Holds the manager by reference handle and fetches it again on each pass, since it may be
// destroyed during the wait.
rt::Routine FishBlindBoxEffect::FishEscape(rt::Ref<EventManager> events) {
    rt::Log::Info("鱼逃跑逻辑协程启动");
    for (;;) {
        EventManager* em = events.get();
        if (!em)
            co_return;
        if (em->activeType != GameEventType::FishBlindBox) {
            rt::Log::Info("鱼逃跑逻辑协程结束");
            co_return;
        }
        if (PlayerController* player = em->playerController.get()) {
            rt::Vec3 p = player->transform().position();
            int L = player->GetLevel();
            // The reach grows with the player's level: level 1 gives 4 units, level 2 gives 7.
            float range = 3.0f * static_cast<float>(L) + 1.0f;
            for (Fish* fish : rt::FindAll<Fish>()) {
                // Only fish at or below the player's level flee.
                if (fish->GetLevel() > L)
                    continue;
                rt::Vec3 f = fish->transform().position();
                float d = rt::Vec3::Distance(f, p);
                if (d > range)
                    continue;
                float dx = f.x - p.x;
                rt::Log::Info("检测到鱼: 距离={0:F1}, 检测范围={1:F1}, X差={2:F1}", d, range, dx);
                bool turned = false, toRight = false;
                // Only a fish heading towards the player is turned. With the fish at x 5 and the
                // player at 3, dx is 2, so a left-swimming fish turns right. A dx of exactly 0
                // counts as the left side.
                if (dx > 0 && !fish->moveRight) {
                    fish->SetDirection(true);
                    turned = toRight = true;
                } else if (dx <= 0 && fish->moveRight) {
                    fish->SetDirection(false);
                    turned = true;
                }
                if (!turned)
                    continue;
                auto* disguise = em->fishDisguiseManager.get();
                // The disguise has its own facing, which must follow the turn.
                if (disguise && disguise->IsFishDisguised(*fish))
                    disguise->SyncDisguiseFlip(*fish);
                if (toRight)
                    rt::Log::Info("鱼在玩家右边向左游，改为向右游 (距离: {0:F1})", d);
                else
                    rt::Log::Info("鱼在玩家左边向右游，改为向左游 (距离: {0:F1})", d);
            }
        }
        co_await rt::WaitSeconds(0.1f);
    }
}

} // namespace game
