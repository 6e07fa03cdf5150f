#include "App/NoviceAutopilot.h"

#include "Content/Art/PuzzleArt.h"
#include "Content/WorldScale.h"

#include "Runtime/Core/Scene.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Input/Input.h"
#include "Runtime/Physics/CircleCollider.h"
#include "Runtime/Render/Camera.h"
#include "Script/Event/FishDisguiseManager.h"
#include "Script/Fish/BullyFish.h"
#include "Script/Fish/Fish.h"
#include "Script/GameManager.h"
#include "Script/Player/PlayerController.h"
#include "Script/Player/PlayerShoot.h"
#include "Script/Puzzle/Gap.h"
#include "Script/Puzzle/PuzzleManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {

namespace {

// Game time runs in whole steps; a picture this much younger than the reaction time still counts.
constexpr float kTimeSlack = 1e-4f;

bool OnScreen(const rt::Camera& camera, rt::Vec2 world) {
    const rt::Vec3 v = camera.WorldToViewportPoint(rt::Vec3(world, 0));
    return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

rt::Vec2 ScreenOf(const rt::Camera& camera, rt::Vec2 world) {
    return camera.WorldToScreenPoint(rt::Vec3(world, 0)).xy();
}

const rt::Vec2* Nearest(const std::vector<rt::Vec2>& points, rt::Vec2 from) {
    const rt::Vec2* best = nullptr;
    float bestD = std::numeric_limits<float>::max();
    for (const rt::Vec2& q : points) {
        const float d = (q - from).SqrLength();
        if (d < bestD) {
            bestD = d;
            best = &q;
        }
    }
    return best;
}

} // namespace

NoviceAutopilot::Sight NoviceAutopilot::Look(const game::PlayerController& player, const rt::Camera& camera) {
    Sight s;
    s.time = rt::Time::time();
    const rt::Vec2 p = player.transform().position().xy();
    s.player = ScreenOf(camera, p);
    s.pixelsPerUnit = std::max(1e-3f, (ScreenOf(camera, p + rt::Vec2{1, 0}) - s.player).Length());
    // Its body, not its picture (the level-3 picture has room around the fish).
    if (const auto* body = player.GetComponent<rt::CircleCollider>()) {
        const rt::Vec3 scale = player.transform().lossyScale();
        s.playerHalf = body->radius() * std::max(std::fabs(scale.x), std::fabs(scale.y)) * s.pixelsPerUnit;
    }

    const auto* referee = rt::FindFirst<game::GameManager>();
    const auto* disguise = rt::FindFirst<game::FishDisguiseManager>();
    for (const game::Fish* f : rt::FindAll<game::Fish>()) {
        const rt::Vec2 q = f->transform().position().xy();
        if (!referee || !OnScreen(camera, q))
            continue;
        const auto outcome = referee->JudgeContact(player, *f);
        // The disguise shows the player's own picture: it looks like a fish it may eat.
        if (disguise && disguise->IsFishDisguised(*f)) {
            if (outcome != game::GameManager::ContactOutcome::EatRefused)
                s.prey.push_back(ScreenOf(camera, q));
        } else if (outcome == game::GameManager::ContactOutcome::PlayerLoses) {
            s.threats.push_back(ScreenOf(camera, q));
        } else if (outcome == game::GameManager::ContactOutcome::PlayerEats) {
            s.prey.push_back(ScreenOf(camera, q));
        }
    }
    // The bully fish is plainly a fish that bites, whatever it is about to do.
    for (const game::BullyFish* b : rt::FindAll<game::BullyFish>()) {
        const rt::Vec2 q = b->transform().position().xy();
        if (b->IsActive() && OnScreen(camera, q))
            s.threats.push_back(ScreenOf(camera, q));
    }

    const auto* puzzle = rt::FindFirst<game::PuzzleManager>();
    s.puzzle = puzzle && puzzle->IsPuzzleEventActive();
    if (!s.puzzle) {
        holesSeen_.clear();
        return s;
    }
    s.tileHalf = game::PuzzleArt::kPieceSize / 2 * s.pixelsPerUnit;
    const auto& gaps = puzzle->GeneratedGaps();
    const auto& boxes = puzzle->GeneratedBoxes();
    for (std::size_t k = 0; k < gaps.size() && k < boxes.size(); ++k) {
        const rt::SceneObject* g = gaps[k].get();
        const rt::SceneObject* b = boxes[k].get();
        const auto* gap = g ? g->GetComponent<game::Gap>() : nullptr;
        if (!gap || gap->IsFilled() || !b)
            continue;
        const int pair = static_cast<int>(k);
        const rt::Vec2 hole = g->transform().position().xy();
        const bool known = std::find(holesSeen_.begin(), holesSeen_.end(), pair) != holesSeen_.end();
        if (OnScreen(camera, hole) && !known)
            holesSeen_.push_back(pair);
        if (OnScreen(camera, hole) || known)
            s.holes.push_back({ScreenOf(camera, hole), pair});
        const rt::Vec2 tile = b->transform().position().xy();
        if (OnScreen(camera, tile))
            s.tiles.push_back({ScreenOf(camera, tile), pair});
    }
    return s;
}

bool NoviceAutopilot::Push(const Sight& s, rt::Vec2& aim) const {
    // The nearest tile whose hole it knows.
    const Sight::Thing* tile = nullptr;
    const Sight::Thing* hole = nullptr;
    float bestD = std::numeric_limits<float>::max();
    for (const Sight::Thing& t : s.tiles) {
        auto h =
            std::find_if(s.holes.begin(), s.holes.end(), [&t](const auto& x) { return x.index == t.index; });
        const float d = (t.at - s.player).SqrLength();
        if (h != s.holes.end() && d < bestD) {
            bestD = d;
            tile = &t;
            hole = &*h;
        }
    }
    if (!tile)
        return false;
    const rt::Vec2 b = tile->at, g = hole->at;
    const rt::Vec2 dir = (g - b).SqrLength() > 1 ? (g - b).Normalized() : rt::Vec2{1, 0};
    const rt::Vec2 side{-dir.y, dir.x};
    const rt::Vec2 rel = s.player - b;
    const float along = rel.x * dir.x + rel.y * dir.y;
    const float across = rel.x * side.x + rel.y * side.y;
    const float reach = s.tileHalf + s.playerHalf;
    const float room = reach + 0.3f * game::kWorldUnit * s.pixelsPerUnit;
    if (along < -s.tileHalf && std::fabs(across) < s.tileHalf * 0.6f) {
        // Behind it and in line: push it at its hole.
        aim = g;
    } else if (along > -s.tileHalf && std::fabs(across) < room) {
        // On the hole's side of it: round its corner first, so as not to push it back.
        aim = b + side * (across < 0 ? -room : room) - dir * room;
    } else {
        aim = b - dir * room;
    }
    return true;
}

void NoviceAutopilot::Steer(long frame) {
    auto* player = rt::FindFirst<game::PlayerController>();
    rt::Camera* camera = rt::Camera::MainOrFirst();
    if (!player || !camera)
        return;
    // A new scene, or a clock that went back: what it saw belongs to another game.
    const float now = rt::Time::time();
    if (!(player_ == player) || (!pictures_.empty() && pictures_.back().time > now)) {
        pictures_.clear();
        holesSeen_.clear();
        player_ = player;
    }
    Sight picture = Look(*player, *camera);
    if (!pictures_.empty() && pictures_.back().time == now)
        pictures_.back() = std::move(picture); // paused: the same moment again
    else
        pictures_.push_back(std::move(picture));
    const float seenBy = now - kReactionSeconds + kTimeSlack;
    while (pictures_.size() > 1 && pictures_[1].time <= seenBy)
        pictures_.pop_front();
    if (pictures_.front().time > seenBy)
        return; // nothing seen long enough ago to act on yet
    seen_ = pictures_.front();

    const Sight& s = seen_;
    rt::Vec2 away;
    for (const rt::Vec2& t : s.threats) {
        const rt::Vec2 off = s.player - t;
        const float d = off.Length() / s.pixelsPerUnit;
        if (d < kFleeDistance)
            away += off.Normalized() * ((kFleeDistance - d) / kFleeDistance + 0.1f);
    }
    rt::Vec2 aim;
    const rt::Vec2* prey = s.puzzle ? nullptr : Nearest(s.prey, s.player);
    if (away.SqrLength() > 1e-4f)
        aim = s.player + away.Normalized() * (2 * game::kWorldUnit * s.pixelsPerUnit);
    else if (!(s.puzzle && Push(s, aim)))
        aim = prey ? *prey : ScreenOf(*camera, WanderPoint(*player, frame));
    // Inverted steering: the event's name is on screen, so it points the other way.
    if (player->IsMovementInverted())
        aim = s.player * 2 - aim;
    rt::Input::MovePointer(rt::Input::kMouse, aim);

    // While shooting is on, a click now and then, where it is steering.
    auto* shoot = player->GetComponent<game::PlayerShoot>();
    if (shoot && shoot->CanShoot() && frame % 30 == 0 && !IsPressing(frame))
        Click(aim, frame);
}

} // namespace app
