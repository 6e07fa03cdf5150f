/*
 * Works buttons and sliders from a gamepad. Each frame gathers the controls that can be hit,
 * replaces a focus no longer among them with the first one, then turns D-pad, A and B presses into
 * a slider step, a focus move or a click. The focus lives on between frames as a handle, while the
 * list of raw pointers is built anew. The highlight is placed last, so it shows the focus the
 * frame ended with.
 */
#include "Runtime/UI/PadNavigator.h"

#include "Runtime/Core/Scene.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Input/Gamepad.h"
#include "Runtime/Input/Screen.h"
#include "Runtime/UI/Button.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/Slider.h"
#include "Runtime/UI/UISystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rt {

namespace {

Vec2 CentreOf(const SceneObject& o) {
    const RectTransform* r = o.GetComponent<RectTransform>();
    if (!r)
        return {};
    // Corners 0 and 2 are opposite, so their midpoint is the centre even of a rotated rect.
    auto c = r->ScreenCorners();
    return (c[0] + c[2]) * 0.5f;
}

// A pointer at the control's centre would reach it: nothing above it there.
bool Hittable(const SceneObject& o) { return UISystem::Get().layout().Raycast(CentreOf(o)).handler == &o; }

} // namespace

std::vector<SceneObject*> PadNavigator::Reachable() const {
    // The frame lays the UI out only for pointers and before drawing: bring it up to
    // date now, so the hits see this frame's screen (and nothing deleted since).
    UISystem::Get().LayOutIfChanged();
    std::vector<SceneObject*> out;
    for (Button* b : FindAll<Button>())
        if (b->IsActiveAndEnabled() && b->IsInteractable() && Hittable(b->object()))
            out.push_back(&b->object());
    for (Slider* s : FindAll<Slider>())
        if (s->IsActiveAndEnabled() && s->IsInteractable() && Hittable(s->object()))
            out.push_back(&s->object());
    return out;
}

void PadNavigator::EveryFrame() {
    if (!Gamepad::connected() || (onlyWhileTimeStopped && Time::timeScale() > 0)) {
        // The focus itself is kept, so the pad resumes on the same control if it can still be
        // reached.
        ShowHighlight(nullptr);
        return;
    }
    const std::vector<SceneObject*> reachable = Reachable();
    SceneObject* current = focus_.get();
    if (current && std::find(reachable.begin(), reachable.end(), current) == reachable.end())
        current = nullptr; // hidden or covered: a panel opened or closed
    // The first button built on the screen first: a panel's main action comes first.
    if (!current && !reachable.empty())
        current = reachable.front();
    focus_ = current;

    Vec2 direction{};
    if (Gamepad::GetButtonDown(GamepadButton::DPadUp))
        direction = {0, 1};
    else if (Gamepad::GetButtonDown(GamepadButton::DPadDown))
        direction = {0, -1};
    else if (Gamepad::GetButtonDown(GamepadButton::DPadLeft))
        direction = {-1, 0};
    else if (Gamepad::GetButtonDown(GamepadButton::DPadRight))
        direction = {1, 0};

    if (current && direction.x != 0)
        if (Slider* s = current->GetComponent<Slider>()) {
            const float step = (s->maxValue - s->minValue) * sliderStepFraction;
            // A whole-number slider from 0 to 4 with a fraction of 0.05 has a step of 0.2, which
            // rounds to 0; the minimum of 1 is what lets it move.
            s->SetValue(s->value() +
                        direction.x * (s->wholeNumbers ? std::max(1.0f, std::round(step)) : step));
            // The slider has used this press; without clearing it, the focus would move sideways
            // as well.
            direction = {};
        }
    if (direction.SqrLength() > 0)
        Move(direction, reachable);

    if (SceneObject* f = focus_.get(); f && Gamepad::GetButtonDown(GamepadButton::A))
        if (Button* b = f->GetComponent<Button>())
            b->Click();
    if (Gamepad::GetButtonDown(GamepadButton::B))
        PressBack(reachable);
    // Asks the handle again, since Move may have changed the focus and a click may have deleted
    // its object.
    ShowHighlight(focus_.get());
}

void PadNavigator::PressBack(const std::vector<SceneObject*>& reachable) {
    // Names are the outer loop, so their order in the list decides, not the order of the controls.
    for (const std::string& name : backButtons)
        for (SceneObject* o : reachable)
            if (o->name() == name) {
                if (Button* b = o->GetComponent<Button>())
                    b->Click();
                return;
            }
}

void PadNavigator::Move(Vec2 direction, const std::vector<SceneObject*>& reachable) {
    SceneObject* from = focus_.get();
    if (!from)
        return;
    const Vec2 origin = CentreOf(*from);
    SceneObject* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (SceneObject* o : reachable) {
        if (o == from)
            continue;
        const Vec2 d = CentreOf(*o) - origin;
        const float along = d.x * direction.x + d.y * direction.y;
        // Skips what lies behind, level with or at most one pixel ahead; if nothing remains, the
        // focus stays put and does not wrap round.
        if (along <= 1)
            continue;
        // Sideways distance: a control 100 ahead and 60 aside scores 250 and loses to one 200
        // straight ahead.
        const float across = std::fabs(d.x * direction.y - d.y * direction.x);
        // Straight ahead wins over nearer but far to the side.
        const float score = along + 2.5f * across;
        if (score < bestScore) {
            bestScore = score;
            best = o;
        }
    }
    if (best)
        focus_ = best;
}

void PadNavigator::ShowHighlight(SceneObject* target) {
    RectTransform* h = highlight.get();
    if (!h)
        return;
    if (!target) {
        if (h->object().activeSelf())
            h->object().SetActive(false);
        return;
    }
    const RectTransform* r = target->GetComponent<RectTransform>();
    if (!r)
        return;
    auto c = r->ScreenCorners();
    // The upright box around all four corners, so a rotated control is enclosed too.
    Vec2 lo{std::min({c[0].x, c[1].x, c[2].x, c[3].x}), std::min({c[0].y, c[1].y, c[2].y, c[3].y})};
    Vec2 hi{std::max({c[0].x, c[1].x, c[2].x, c[3].x}), std::max({c[0].y, c[1].y, c[2].y, c[3].y})};
    const Vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    // Anchors are fractions of the parent's rect, so this matches the control only if the
    // highlight's parent fills the screen.
    h->SetAnchors({lo.x / screen.x, lo.y / screen.y}, {hi.x / screen.x, hi.y / screen.y});
    h->SetOffsetMin({-highlightMargin, -highlightMargin});
    h->SetOffsetMax({highlightMargin, highlightMargin});
    if (!h->object().activeSelf())
        h->object().SetActive(true);
}

} // namespace rt
