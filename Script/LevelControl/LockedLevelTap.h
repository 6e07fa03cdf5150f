#pragma once
// A locked level's button takes no press, yet a tap on it should not go unanswered:
// this hit area of its own, laid over the button, catches taps only while the button
// is not interactable, shakes the button and says how to unlock it.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Handle.h"
#include "Runtime/Core/Math.h"
#include "Runtime/UI/PointerHandler.h"

#include <string>

namespace rt {
class Button;
class RectTransform;
} // namespace rt

namespace game {

class TimedHint;

class LockedLevelTap final : public rt::Component, public rt::PointerHandler {
public:
    rt::Ref<rt::Button> lockedButton;  // the level's own button
    rt::Ref<rt::RectTransform> shaken; // what shakes: the button's rect
    rt::Ref<TimedHint> hint;
    std::string hintText = "完成上一关后解锁";
    float shakeSeconds = 0.4f;
    float shakeWidth = 18; // canvas units either way

    // What a tap does (also for the pad's press and for tests).
    void Tap();
    bool IsShaking() const { return shakeLeft > 0; }

    void OnPointerClick(const rt::PointerEvent& e) override;

protected:
    void OnStart() override;
    void EveryFrame() override;

private:
    void CatchTaps();

    float shakeLeft = 0;
    rt::Vec2 restAt{};
};

} // namespace game
