/*
 * Waits for a box whose centre lies within overlapTolerance of this object's centre, then fills
 * the slot once. Two paths lead there: EveryFrame measures the paired box, or searches a circle
 * when there is no pair, and the trigger callbacks test the collider that touches. FillGap gives
 * the rewards at once and starts RemoveAfter, which destroys the box and the gap after a short
 * delay. A child renderer shows the target picture, kept current by UpdateDisplay.
 */
#include "Script/Puzzle/Gap.h"

#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/PhysicsWorld.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "Script/FloatingText/FloatingTextManager.h"
#include "Script/Puzzle/Box.h"
#include "Script/Puzzle/PuzzleManager.h"
#include "Script/Shared/EventState.h"
#include "Script/Shared/Scoreboard.h"

#include <algorithm>

namespace game {

void Gap::OnStart() {
    auto* sr = GetComponent<rt::SpriteRenderer>();
    if (!sr)
        sr = &object().AddComponent<rt::SpriteRenderer>();
    sr->color = gapColor;
    spriteRenderer = sr;

    // The target picture needs a renderer of its own, because the one on this object already draws
    // the gap.
    if (!targetImageRenderer) {
        auto& child = object().scene().CreateObject("TargetImage", &object());
        child.transform().SetLocalPosition({0, 0, 0});
        child.transform().SetLocalScale({1, 1, 1});
        auto& hint = child.AddComponent<rt::SpriteRenderer>();
        // Sharing the layer lets sortingOrder alone decide which of the two pictures lies on top.
        hint.SetSortingLayer(sr->sortingLayer());
        hint.sortingOrder = 1;
        targetImageRenderer = &hint;
    }
    // Has to follow the child's creation: UpdateDisplay does nothing without a renderer, so a
    // sprite set before this point first appears here.
    UpdateDisplay();

    audioSource = GetComponent<rt::AudioSource>();
    if (!audioSource && fillSound) {
        auto& source = object().AddComponent<rt::AudioSource>();
        source.playOnCreation = false;
        audioSource = &source;
    }
    // Without a collider the trigger callbacks would have nothing to report. One already on the
    // object is kept as it is.
    if (!GetComponent<rt::Collider>())
        object().AddComponent<rt::BoxCollider>(rt::Vec2{1, 1}, rt::ColliderDef{.isTrigger = true});
    rt::Log::Info("缺口初始化完成 - 重合容差: {0}", overlapTolerance);
}

void Gap::SetCorrespondingBox(rt::SceneObject* box) {
    correspondingBox = box;
    rt::Log::Info("缺口设置对应箱子: " + (box ? box->name() : std::string("null")));
}

rt::SpriteRenderer* Gap::TargetImageRenderer() const { return targetImageRenderer.get(); }

// A null on either side gives false, so an unpaired gap does not match a null box.
bool Gap::IsCorrespondingBox(const rt::SceneObject* box) const {
    rt::SceneObject* mine = correspondingBox.get();
    return mine && box && mine == box;
}

void Gap::SetOverlapTolerance(float tolerance) {
    overlapTolerance = tolerance;
    rt::Log::Info("缺口重合容差设置为: {0}", overlapTolerance);
}

void Gap::SetCanBeFilled(bool canFill) {
    canBeFilled = canFill;
    rt::Log::Info("缺口可填充状态设置为: {0}", canFill);
}

// Fills without a box: RemoveAfter then finds no box to destroy and removes only the gap.
void Gap::ManualFill() {
    if (Testing())
        FillGap(nullptr);
}

void Gap::SetTargetSprite(std::shared_ptr<rt::Sprite> sprite) {
    targetSprite = std::move(sprite);
    UpdateDisplay();
    std::string name = "null";
    if (targetSprite)
        name = targetSprite->name();
    rt::Log::Info("缺口目标图片设置为: " + name);
}

void Gap::SetShowTargetImage(bool show) {
    showTargetImage = show;
    UpdateDisplay();
    rt::Log::Info("缺口目标图片显示状态设置为: {0}", show);
}

void Gap::SetTargetImageAlpha(float alpha) {
    targetImageAlpha = std::clamp(alpha, 0.0f, 1.0f);
    UpdateDisplay();
    rt::Log::Info("缺口目标图片透明度设置为: {0}", targetImageAlpha);
}

void Gap::UpdateDisplay() {
    rt::SpriteRenderer* hint = targetImageRenderer.get();
    if (!hint)
        return;
    if (showTargetImage && targetSprite) {
        hint->sprite = targetSprite;
        // White leaves the picture's own colours unchanged; only the alpha fades it.
        hint->color = {1, 1, 1, targetImageAlpha};
        hint->SetEnabled(true);
    } else {
        hint->SetEnabled(false);
    }
}

// Compares centres in x and y only, so a difference in z does not matter. With a tolerance of 0.5,
// offsets of 0.3 and 0.3 (distance 0.42) fit, while 0.4 and 0.4 (0.57) do not. The distance is
// written even when the answer is false.
bool Gap::Fits(const rt::SceneObject& box, float& distance) const {
    rt::Vec3 a = transform().position(), b = box.transform().position();
    distance = rt::Vec2::Distance({a.x, a.y}, {b.x, b.y});
    return distance <= overlapTolerance;
}

void Gap::EveryFrame() {
    if (!Testing())
        return;
    float distance = 0;
    if (rt::SceneObject* box = correspondingBox.get()) {
        if (box->GetComponent<Box>() && Fits(*box, distance)) {
            rt::Log::Info("检测到对应箱子重合！距离: {0}, 容差: {1}", distance, overlapTolerance);
            FillGap(box);
        }
        // As long as the paired box exists no other box is considered; the search below is for a
        // gap without one.
        return;
    }
    rt::Vec3 p = transform().position();
    for (rt::Collider* c : rt::PhysicsWorld::Current().OverlapCircleAll({p.x, p.y}, overlapTolerance)) {
        rt::SceneObject& other = c->object();
        // The circle also finds boxes that only reach into it with an edge, so Fits measures from
        // centre to centre again.
        if (!other.GetComponent<Box>() || !Fits(other, distance))
            continue;
        rt::Log::Info("检测到任意箱子重合！距离: {0}, 容差: {1}", distance, overlapTolerance);
        FillGap(&other);
        return;
    }
}

void Gap::TriggerBegin(rt::Collider& other) { OnTrigger(other, true); }
void Gap::TriggerStay(rt::Collider& other) { OnTrigger(other, false); }

// Applies the same pairing and distance rules as EveryFrame. Whichever path comes first fills the
// gap, and Testing then stops the other. The begin flag only picks the log text.
void Gap::OnTrigger(rt::Collider& other, bool begin) {
    if (!Testing())
        return;
    rt::SceneObject& o = other.object();
    rt::SceneObject* paired = correspondingBox.get();
    if (paired && paired != &o)
        return;
    float distance = 0;
    if (!o.GetComponent<Box>() || !Fits(o, distance))
        return;
    if (paired)
        rt::Log::Info(begin ? "触发器检测到对应箱子重合" : "触发器持续检测到对应箱子重合");
    else
        rt::Log::Info(begin ? "触发器检测到任意箱子重合" : "触发器持续检测到任意箱子重合");
    FillGap(&o);
}

void Gap::FillGap(rt::SceneObject* box) {
    if (isFilled)
        return;
    // Set before the rewards: the gap lives on for kRemovalDelay, and further overlaps in that
    // time must not score again.
    isFilled = true;
    rt::Log::Info("缺口被填充！箱子和缺口都将消失");
    if (auto* source = audioSource.get(); source && fillSound)
        source->PlayOneShot(fillSound, 1.0f);
    if (Scoreboard* score = Scoreboard::Instance())
        score->AddScore(kFillScore);
    if (auto* texts = rt::FindFirst<FloatingTextManager>())
        texts->ShowScoreText(kFillScore);
    if (auto* puzzle = rt::FindFirst<PuzzleManager>())
        puzzle->PlaySuccessSound();
    if (fillEffectPrefab)
        rt::Instantiate(*fillEffectPrefab, transform().position());
    StartRoutine(RemoveAfter(box, kRemovalDelay));
}

// Holds a Ref across the wait instead of a pointer and looks it up afterwards, because the box may
// be gone by then.
rt::Routine Gap::RemoveAfter(rt::Ref<rt::SceneObject> box, float delay) {
    co_await rt::WaitSeconds(delay);
    if (rt::SceneObject* o = box.get()) {
        rt::Destroy(*o);
        rt::Log::Info("箱子已销毁");
    }
    // Comes before the gap destroys itself, so GetCompletedPuzzleCount still counts this gap
    // during the call.
    if (auto* events = rt::FindFirst<EventState>())
        events->OnGapDestroyed();
    rt::Destroy(object());
    rt::Log::Info("缺口已销毁");
}

} // namespace game
