#include "App/Autopilot.h"

#include "Content/Art/PuzzleArt.h"
#include "Content/WorldScale.h"

#include "Runtime/Core/Scene.h"
#include "Runtime/Input/Input.h"
#include "Runtime/Render/Camera.h"
#include "Script/Event/EventManager.h"
#include "Script/Fish/BullyFish.h"
#include "Script/Fish/Fish.h"
#include "Script/Maze/Portal.h"
#include "Script/Player/PlayerController.h"
#include "Script/Player/PlayerShoot.h"
#include "Script/Puzzle/Gap.h"
#include "Script/Puzzle/PuzzleManager.h"
#include "Script/Torpedo/LauncherWarning.h"
#include "Script/Torpedo/Torpedo.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {

// Returns true when it has moved the pointer for this frame. False means no active puzzle or no
// open pair, and Steer then carries on with ordinary play.
bool Autopilot::SteerPuzzle(const game::PlayerController& player, rt::Camera& camera) {
    auto* puzzle = rt::FindFirst<game::PuzzleManager>();
    if (!puzzle || !puzzle->IsPuzzleEventActive())
        return false;
    // The first pair still open.
    const rt::SceneObject *gap = nullptr, *box = nullptr;
    const auto& gaps = puzzle->GeneratedGaps();
    const auto& boxes = puzzle->GeneratedBoxes();
    // Gap k belongs to box k. The loop stops at the shorter list, skips pairs with a missing
    // object, and ends at the first match.
    for (std::size_t k = 0; k < gaps.size() && k < boxes.size() && !gap; ++k) {
        const rt::SceneObject* g = gaps[k].get();
        const rt::SceneObject* b = boxes[k].get();
        const auto* slot = g ? g->GetComponent<game::Gap>() : nullptr;
        if (slot && b && !slot->IsFilled()) {
            gap = g;
            box = b;
        }
    }
    if (!gap)
        return false;
    const rt::Vec2 p = player.transform().position().xy();
    // A bigger fish close by is dodged on the way: nothing is eaten during the puzzle,
    // but every fish above the player's level still bites.
    rt::Vec2 push;
    for (const game::Fish* f : rt::FindAll<game::Fish>()) {
        if (f->GetLevel() <= player.GetLevel())
            continue;
        const rt::Vec2 away = p - f->transform().position().xy();
        // The floor of 0.05 keeps the division below defined when both stand on the same spot.
        const float d = std::max(0.05f, away.Length());
        const float reach = (1.0f + f->GetSize() * 1.2f) * game::kWorldUnit;
        if (d < reach)
            push += away / d * ((reach - d) / reach) * 3.0f;
    }
    const float half = game::PuzzleArt::kPieceSize / 2;
    const rt::Vec2 b = box->transform().position().xy();
    const rt::Vec2 target = gap->transform().position().xy();
    // The player's place is measured in the box's own frame: along is the distance past the box
    // towards the gap, across the sideways offset. With the box at (0, 0), the gap at (10, 0) and
    // the player at (-3, 1), along is -3 and across is 1, so the player is behind the box.
    const rt::Vec2 dir = (target - b).Normalized();
    const rt::Vec2 rel = p - b;
    const float along = rel.x * dir.x + rel.y * dir.y;
    const float across = rel.x * -dir.y + rel.y * dir.x;
    rt::Vec2 aim;
    if (along < -(half + 0.2f) && std::fabs(across) < half * 0.5f) {
        // Behind it and in line: push until the box sits on the gap.
        aim = target - dir * (half + 0.9f);
    } else {
        // Round the box at a distance (never touching it), towards its far side.
        const float radius = half * 1.42f + 1.0f;
        // Angles of the player and of the point opposite the gap, both seen from the box.
        const float now = std::atan2(rel.y, rel.x), goal = std::atan2(-dir.y, -dir.x);
        // The remainder brings the turn into -pi to pi, so the shorter way round is taken: from
        // 3.0 to -3.0 the raw difference is -6.0, but the turn is about 0.28.
        float turn = std::remainder(goal - now, 6.2831853f);
        // At most one radian ahead, so that the straight line to the aim point does not cut across
        // the box.
        const float step = std::clamp(turn, -1.0f, 1.0f);
        // Too near, move out to the radius; farther off, keep the distance but come in to at most
        // radius + 0.5.
        const float r = rel.Length() < radius ? radius : std::min(rel.Length(), radius + 0.5f);
        aim = b + rt::Vec2{std::cos(now + step), std::sin(now + step)} * r;
        // Nearly round: head for a point half + 1.0 behind the box. That lies beyond the half +
        // 0.2 asked for above, so reaching it switches to pushing.
        if (std::fabs(turn) < 0.3f)
            aim = b - dir * (half + 1.0f);
    }
    // A dodge stronger than 0.1 bends the course. The aim is reduced to a unit vector first, so a
    // push of 3 outweighs it however far away the aim point is.
    if (push.SqrLength() > 0.01f)
        aim = p + ((aim - p).Normalized() + push).Normalized() * 2.0f * game::kWorldUnit;
    rt::Vec3 screen = camera.WorldToScreenPoint(rt::Vec3(aim, 0));
    rt::Input::MovePointer(rt::Input::kMouse, screen.xy());
    return true;
}

void Autopilot::Steer(long frame) {
    auto* player = rt::FindFirst<game::PlayerController>();
    rt::Camera* camera = rt::Camera::MainOrFirst();
    if (!player || !camera)
        return;
    if (SteerPuzzle(*player, *camera))
        return;
    // Distances below are in fish heights, so the pilot fits any world size.
    const float U = game::kWorldUnit;
    const rt::Vec2 p = player->transform().position().xy();
    const int level = player->GetLevel();
    auto* events = rt::FindFirst<game::EventManager>();
    const bool inverted = events && events->activeType == game::GameEventType::EatMechanicInverted;

    rt::Vec2 push;
    const game::Fish* best = nullptr;
    float bestCost = std::numeric_limits<float>::max();
    auto fish = rt::FindAll<game::Fish>();
    for (const game::Fish* f : fish) {
        rt::Vec2 q = f->transform().position().xy();
        bool edible = inverted ? f->GetLevel() > level : f->GetLevel() <= level;
        rt::Vec2 away = p - q;
        float d = std::max(0.05f, away.Length());
        if (!edible) {
            // The fish's half length and the player's, with room to turn away.
            float reach = (1.6f + f->GetSize() * 0.9f) * U;
            if (d < reach)
                push += away / d * ((reach - d) / reach) * 3.0f;
            continue;
        }
        float danger = 0;
        for (const game::Fish* g : fish) {
            bool gEdible = inverted ? g->GetLevel() > level : g->GetLevel() <= level;
            if (gEdible)
                continue;
            float dg = rt::Vec2::Distance(q, g->transform().position().xy());
            if (dg < 2.5f * U)
                danger += (2.5f * U - dg) * 2;
        }
        float cost = d + danger;
        if (cost < bestCost) {
            bestCost = cost;
            best = f;
        }
    }
    // Devices: a push away from a point, stronger the nearer it is within its reach.
    auto flee = [&push, p](rt::Vec2 from, float reach, float weight) {
        rt::Vec2 away = p - from;
        float d = std::max(0.05f, away.Length());
        if (d < reach)
            push += away / d * ((reach - d) / reach) * weight;
    };
    // Keep clear of where torpedoes are going (their noses point along their flight).
    for (const game::Torpedo* t : rt::FindAll<game::Torpedo>()) {
        const rt::Vec2 q = t->transform().position().xy();
        const rt::Vec2 seg = t->transform().right() * (t->speed() * 0.6f);
        const float len2 = std::max(1e-4f, seg.SqrLength());
        const float u = std::clamp(((p - q).x * seg.x + (p - q).y * seg.y) / len2, 0.0f, 1.0f);
        flee(q + seg * u, 1.3f * U, 4.0f);
    }
    // A portal whose way out has a bigger fish near it is a door to stay away from.
    for (const game::Portal* portal : rt::FindAll<game::Portal>()) {
        const rt::SceneObject* exit = portal->exitPoint.get();
        if (!exit || !portal->IsAvailable())
            continue;
        const rt::Vec2 out = exit->transform().position().xy();
        const bool guarded = std::any_of(fish.begin(), fish.end(), [&](const game::Fish* f) {
            const bool edible = inverted ? f->GetLevel() > level : f->GetLevel() <= level;
            return !edible && rt::Vec2::Distance(out, f->transform().position().xy()) < 2.5f * U;
        });
        if (guarded)
            flee(portal->transform().position().xy(), 1.1f * U, 4.0f);
    }
    for (const game::BullyFish* b : rt::FindAll<game::BullyFish>())
        flee(b->transform().position().xy(), 2.2f * U, 4.0f);
    // Launchers, and farther of one about to fire.
    for (const game::LauncherWarning* w : rt::FindAll<game::LauncherWarning>())
        flee(w->transform().position().xy(), (w->IsWarning() ? 2.4f : 0.9f) * U, 4.0f);
    rt::Vec2 want;
    if (best) {
        rt::Vec2 to = best->transform().position().xy() - p;
        want = to.Normalized();
    } else {
        want = (WanderPoint(*player, frame) - p).Normalized();
    }
    rt::Vec2 dir = (want + push).Normalized();
    if (dir.SqrLength() < 0.01f)
        dir = want;
    // Inverted steering sends the fish away from the pointer: point the other way.
    if (player->IsMovementInverted())
        dir = -dir;
    rt::Vec2 aim = p + dir * 2.0f * U;
    rt::Vec3 screen = camera->WorldToScreenPoint(rt::Vec3(aim, 0));
    rt::Input::MovePointer(rt::Input::kMouse, screen.xy());

    // While shooting is on, fire now and then (the same click a player would make).
    auto* shoot = player->GetComponent<game::PlayerShoot>();
    if (shoot && shoot->CanShoot() && frame % 12 == 0 && !IsPressing(frame))
        Click(screen.xy(), frame);
}

} // namespace app
