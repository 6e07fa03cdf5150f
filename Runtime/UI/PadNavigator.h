#pragma once
// Lets a game controller work the UI. The D-pad moves a focus between the buttons
// and sliders that a pointer could press right now (the topmost element at their
// centre: a modal hides what lies under it), A presses the focused button, and
// left and right step a focused slider, and B presses the screen's way back. `highlight`, a rect on a screen
// canvas, is laid over the focused control while a pad is connected and shown only then.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Handle.h"
#include "Runtime/Core/Math.h"

#include <string>
#include <vector>

namespace rt {

class RectTransform;

class PadNavigator final : public Component {
public:
    Ref<RectTransform> highlight;
    float highlightMargin = 10;       // canvas units around the focused control
    float sliderStepFraction = 0.05f; // of a slider's range, per press
    // B presses the first of these buttons (by object name) that can be reached now:
    // each screen's way back (close, cancel, continue).
    std::vector<std::string> backButtons;
    // Only while the time scale is 0 (a paused level's panels), so that the pad's
    // buttons play the game the rest of the time.
    bool onlyWhileTimeStopped = false;

    SceneObject* focused() const { return focus_.get(); }
    // The controls a pad can reach now: buttons in the order they were built, then sliders.
    std::vector<SceneObject*> Reachable() const;

protected:
    void EveryFrame() override;
    void WhenDisabled() override { ShowHighlight(nullptr); }

private:
    void Move(Vec2 direction, const std::vector<SceneObject*>& reachable);
    void PressBack(const std::vector<SceneObject*>& reachable);
    void ShowHighlight(SceneObject* target);

    Ref<SceneObject> focus_;
};

} // namespace rt
