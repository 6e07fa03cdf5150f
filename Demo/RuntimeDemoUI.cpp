/*
 * Builds a page of interface widgets over a small world with one fish, and lets it play by itself
 * until the player steps in. Build paints the shared sprites, lays out the widgets through a few
 * helpers and then wires them with refs: the stick and boost button drive the fish, the banner
 * component drives its own bar and timer, and the pilot gets the rects to touch. The pilot sends
 * simulated pointers through the input system, so the widgets answer as they would to a finger.
 * Each frame it acts before the interface reads the pointers.
 */
#include "Demo/RuntimeDemoUI.h"

#include "Demo/DemoArt.h"
#include "Demo/DemoCamera.h"
#include "Demo/DemoUIArt.h"
#include "Runtime/Core/Format.h"
#include "Runtime/Core/Host.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Input/Input.h"
#include "Runtime/Render/Sprite.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "Runtime/UI/Button.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/Image.h"
#include "Runtime/UI/Joystick.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/ScreenCanvas.h"
#include "Runtime/UI/Slider.h"
#include "Runtime/UI/TextLabel.h"

#include <cmath>
#include <memory>
#include <string>

namespace demo {

namespace {

using rt::Color;
using rt::Vec2;
using rt::Vec3;

// Used both to register the page and by the pilot to tell whether the page is showing, so the two
// can't drift apart.
constexpr const char* kSceneName = "RuntimeDemoUI";

// Pictures shared by the page's widgets.
struct Art {
    std::shared_ptr<rt::Sprite> panel, button, track, fill, knob, stickBase, round, heart, hollowHeart, gift;
    // Corner radius 20 plus edge width 2, as MakeArt passes to RoundedBox. Of the 64 pixels, the
    // middle 20 are left to stretch. Change it together with those arguments.
    static constexpr float kSlice = 22; // border of the rounded pictures, pixels
};

Art MakeArt() {
    Art a;
    // Only wraps the whole texture in a sprite; the nine-slice border is set later, by Picture.
    // The discs, hearts and gift go through it as well and are drawn unsliced.
    auto sliced = [](std::shared_ptr<rt::Texture> t) { return rt::Sprite::Whole(std::move(t)); };
    a.panel = sliced(DemoUIArt::RoundedBox(64, 20, Color(0.16f, 0.22f, 0.36f), Color(0.09f, 0.13f, 0.24f),
                                           Color(0.55f, 0.75f, 1.0f, 0.9f), 2));
    a.button = sliced(DemoUIArt::RoundedBox(64, 20, Color::FromHex(0x4FA3FF), Color::FromHex(0x2867D8),
                                            Color::FromHex(0x173E8C), 2));
    a.track = sliced(DemoUIArt::RoundedBox(64, 20, Color(0.05f, 0.07f, 0.13f), Color(0.08f, 0.1f, 0.18f),
                                           Color(0.3f, 0.4f, 0.6f), 2));
    // White to light grey, so the image colour given in Gauge decides the bar's colour while the
    // shading remains. One picture serves the green, orange and blue bars.
    a.fill =
        sliced(DemoUIArt::RoundedBox(64, 20, Color(1, 1, 1), Color(0.8f, 0.8f, 0.8f), Color(1, 1, 1), 0));
    a.knob = sliced(DemoUIArt::Disc(128, Color(0.92f, 0.95f, 1, 0.95f), Color(0.35f, 0.5f, 0.8f), 6));
    a.stickBase =
        sliced(DemoUIArt::Disc(256, Color(0.1f, 0.16f, 0.3f, 0.55f), Color(0.6f, 0.8f, 1, 0.7f), 5));
    a.round = sliced(DemoUIArt::Disc(192, Color::FromHex(0xFF8A1E), Color::FromHex(0xB4500D), 7));
    a.heart = sliced(DemoUIArt::Heart(72, true));
    a.hollowHeart = sliced(DemoUIArt::Heart(72, false));
    a.gift = sliced(DemoUIArt::GiftBox(200));
    return a;
}

// Both anchors are the same point, so size is the real size and at is the distance from that point
// to the pivot. For the score panel, anchor and pivot {0, 1} with {36, -36} put its top left
// corner 36 right of and 36 below the canvas's top left. An upper anchor therefore needs a
// negative y to move inwards.
rt::SceneObject& Child(rt::SceneObject& parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 size,
                       Vec2 at) {
    auto& o = parent.scene().CreateObject(name, &parent);
    auto& r = rt::RectTransform::On(o);
    r.SetAnchors(anchor, anchor);
    r.SetPivot(pivot);
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(at);
    return o;
}

// Fills the parent less the insets, and follows it when it is resized. Both insets are given as
// positive distances inwards; the upper one is negated because that offset counts outwards from
// the top right corner. {6, 6} twice leaves a margin of 6 on all sides.
rt::SceneObject& Stretched(rt::SceneObject& parent, const char* name, Vec2 insetMin = {},
                           Vec2 insetMax = {}) {
    auto& o = parent.scene().CreateObject(name, &parent);
    auto& r = rt::RectTransform::On(o);
    r.Stretch();
    r.SetOffsetMin(insetMin);
    r.SetOffsetMax(-insetMax);
    return o;
}

rt::Image& Picture(rt::SceneObject& o, const std::shared_ptr<rt::Sprite>& sprite,
                   Color color = Color::White(), bool sliced = false) {
    auto& img = o.AddComponent<rt::Image>();
    img.sprite = sprite;
    img.color = color;
    // Ask for slicing only with the RoundedBox sprites, since the border is measured for them. A
    // disc or heart would have its curves cut apart.
    if (sliced) {
        img.type = rt::ImageType::Sliced;
        img.border = {Art::kSlice, Art::kSlice, Art::kSlice, Art::kSlice};
        img.borderScale = 0.6f;
    }
    return img;
}

rt::TextLabel& Label(rt::SceneObject& o, const std::string& text, float size, rt::TextAlignment align,
                     Color color = Color::White()) {
    auto& l = o.AddComponent<rt::TextLabel>();
    l.text = text;
    l.fontSize = size;
    l.alignment = align;
    l.color = color;
    // Text wider than its rect runs on in one line instead of wrapping, so the rect sets the
    // alignment and not a limit.
    l.horizontalOverflow = rt::HorizontalOverflow::Overflow;
    l.outlineColor = Color(0.02f, 0.05f, 0.12f, 0.85f);
    l.outlineWidth = 2;
    return l;
}

// A horizontal gauge: a sliced track, a fill growing from the left and an optional handle.
rt::Slider& Gauge(rt::SceneObject& o, const Art& art, Color fillColor, bool handle) {
    // The track picture and the slider sit on o itself. The fill lies in an inset area below it,
    // which leaves the track's edge visible around the bar.
    Picture(o, art.track, Color::White(), true);
    auto& slider = o.AddComponent<rt::Slider>();
    auto& area = Stretched(o, "Fill Area", {6, 6}, {6, 6});
    auto& fill = Stretched(area, "Fill");
    // The fill takes no pointer hits, so a press on the coloured part reaches the track and its
    // slider.
    Picture(fill, art.fill, fillColor, true).raycastTarget = false;
    slider.fillRect = rt::RectTransform::On(fill);
    if (handle) {
        auto& slide = Stretched(o, "Handle Slide Area", {6, 0}, {6, 0});
        auto& knob = Child(slide, "Handle", {0, 0.5f}, {0.5f, 0.5f}, {44, 44}, {});
        // Child gave the knob a point anchor; this stretches it over the full height of the slide
        // area. The height in the size then becomes an addition to the area's height, so it has to
        // be set again: on the volume slider 30 + 14 = 44, which equals the width and keeps the
        // knob round.
        rt::RectTransform::On(knob).SetAnchors({0, 0}, {0, 1});
        rt::RectTransform::On(knob).SetSizeDelta({44, 14});
        Picture(knob, art.knob);
        slider.handleRect = rt::RectTransform::On(knob);
    }
    return slider;
}

// The background image lies on the button's own object, where Build later finds it to grey out the
// locked level. The caption is a child stretched over the whole button, so it stays centred at any
// size.
rt::Button& PushButton(rt::SceneObject& o, const Art& art, const std::string& text, float fontSize,
                       Color color = Color::White()) {
    Picture(o, art.button, color, true);
    auto& button = o.AddComponent<rt::Button>();
    Label(Stretched(o, "Text"), text, fontSize, rt::TextAlignment::MiddleCenter);
    return button;
}

// Held state of the boost button: pointer down and up, not clicks.
class DemoHold final : public rt::Component, public rt::PointerHandler {
public:
    bool held = false;
    void OnPointerDown(const rt::PointerEvent&) override { held = true; }
    void OnPointerUp(const rt::PointerEvent&) override { held = false; }

protected:
    // If the button is disabled while pressed, the pointer's release may not arrive here. Without
    // this the boost could stay on.
    void WhenDisabled() override { held = false; }
};

// Swims by the stick inside the view, faster while the boost is held, facing the
// way it goes (the picture faces left).
class DemoStickSteer final : public rt::Component {
public:
    rt::Ref<rt::Joystick> stick;
    rt::Ref<DemoHold> boost;
    // World units per second. The stick gives only the heading, so a light push past the dead zone
    // is as fast as a full one.
    float speed = 3, boostSpeed = 7;
    // Limits for the fish's centre in world units, not for the edges of its picture.
    Vec2 min{-7.5f, -2.2f}, max{7.5f, 2.6f};

protected:
    void EveryFrame() override {
        rt::Joystick* s = stick.get();
        if (!s)
            return;
        Vec2 d = s->direction();
        // A dead zone: a stick at or near rest leaves the fish where it is, and the vector
        // normalised below is never close to zero.
        if (d.Length() < 0.1f)
            return;
        // The boost ref may be empty, which counts as not held.
        float v = boost && boost->held ? boostSpeed : speed;
        Vec3 p = transform().position() + Vec3(d.Normalized() * (v * rt::Time::deltaTime()), 0);
        p.x = std::clamp(p.x, min.x, max.x);
        p.y = std::clamp(p.y, min.y, max.y);
        transform().SetPosition(p);
        // The facing changes only on a clear sideways push. Steering almost straight up or down
        // keeps the last facing instead of flickering between the two.
        if (auto* r = GetComponent<rt::SpriteRenderer>(); r && std::fabs(d.x) > 0.1f)
            r->flipX = d.x > 0;
    }
};

// The event banner's life: the picture pops in (0.1 → 0.6 with an ease), the time
// bars drain and the timer counts down, then it starts again.
class DemoEventBanner final : public rt::Component {
public:
    rt::Ref<rt::RectTransform> picture;
    rt::Ref<rt::Slider> bar;
    rt::Ref<rt::TextLabel> timer;
    // Both in seconds. Each is used as a divisor, so neither may be zero.
    float duration = 8, pop = 0.6f;

protected:
    void EveryFrame() override {
        // Time within the current round, from 0 up to but not including duration; the wrap to 0
        // restarts picture, bar and timer together. It follows the running clock, so the first
        // round may begin partway through.
        float t = std::fmod(rt::Time::time(), duration);
        if (auto* p = picture.get()) {
            float k = rt::Clamp01(t / pop);
            // An ease with no speed at either end. At k = 0.5 the bracket is 0.75 - 0.25 = 0.5 and
            // the scale 0.35; at k = 1 it is 0.6, and the clamp holds it there for the rest of the
            // round.
            float s = 0.1f + 0.5f * (3 * k * k - 2 * k * k * k);
            p->SetLocalScale({s, s, 1});
        }
        // The bar runs from 1 down towards 0, so its slider must keep a range of 0 to 1.
        if (auto* b = bar.get())
            b->SetValue(1 - t / duration);
        if (auto* l = timer.get())
            l->text = rt::Format("{0:F1}", duration - t);
    }
};

// Works the page with simulated fingers before the UI reads the pointers; stops
// for good once the player presses a key or the mouse.
class DemoUIPilot final : public rt::HostModule {
public:
    rt::Ref<rt::RectTransform> stick, volume, level, boost;

    int order() const override { return 50; } // before the UI's dispatch
    // Begins the script again at frame 1. Build calls it for each new page, because a script that
    // has ended or been interrupted stays stopped otherwise.
    void Restart() {
        frame_ = 0;
        stopped_ = false;
    }
    void BeginFrame() override {
        // On other scenes the script pauses without counting, so it sends no touches to pages it
        // wasn't written for.
        if (stopped_ || rt::ActiveSceneName() != kSceneName)
            return;
        const rt::Pointer* mouse = rt::Input::FindPointer(rt::Input::kMouse);
        // Looks at the mouse pointer alone, so the pilot's own fingers can't be taken for the
        // player. Stop lifts them before the interface reads this frame's input.
        if ((mouse && mouse->downThisFrame) || rt::Input::AnyKeyDown()) {
            Stop();
            return;
        }
        // The script counts frames, not seconds, so its pace follows the frame rate. The stick is
        // held from 20 to 420 while the other gestures happen: volume 60 to 130, level tap 200 to
        // 206, boost 250 to 330.
        ++frame_;
        if (frame_ == 20)
            Press(kStick, stick, {});
        if (frame_ > 20 && frame_ < 420) {
            // 0.02 radians a frame is one circle in about 314 frames, so the stick goes round
            // roughly one and a quarter times. The radius 0.38 is a fraction of the stick's size:
            // 0.38 * 280 = 106.4 canvas units.
            float a = frame_ * 0.02f;
            Move(kStick, stick, Vec2{std::cos(a), std::sin(a)} * 0.38f);
        }
        if (frame_ == 60)
            Press(kSlider, volume, {0, 0});
        // Slides from the middle to 0.3 of the width right of it, which is 80% along the bar.
        // Halfway, at frame 90, the offset is 0.15, or 65%.
        if (frame_ > 60 && frame_ <= 120)
            Move(kSlider, volume, {(frame_ - 60) / 60.0f * 0.3f, 0});
        if (frame_ == 130)
            rt::Input::ReleasePointer(kSlider);
        if (frame_ == 200)
            Press(kTap, level, {});
        if (frame_ == 206)
            rt::Input::ReleasePointer(kTap);
        if (frame_ == 250)
            Press(kBoost, boost, {});
        if (frame_ == 330)
            rt::Input::ReleasePointer(kBoost);
        if (frame_ == 420)
            Stop();
    }

private:
    // One id for each gesture, since they overlap in time: the stick is still held while the
    // slider is dragged and the boost pressed.
    static constexpr int kStick = 90, kSlider = 91, kTap = 92, kBoost = 93;

    // A point of a rect: offset in fractions of its size from its centre.
    static bool Where(const rt::Ref<rt::RectTransform>& r, Vec2 offset, Vec2& out) {
        // Returns false and leaves out untouched when the widget is gone, so callers must test the
        // result before they use the point.
        rt::RectTransform* t = r.get();
        if (!t)
            return false;
        // Corners 0 and 2 are opposite ones, so their difference is the size and their mean the
        // centre. Measured on screen every time, so the touches still land after the window is
        // resized.
        auto c = t->ScreenCorners();
        Vec2 size = c[2] - c[0];
        out = (c[0] + c[2]) * 0.5f + Vec2{offset.x * size.x, offset.y * size.y};
        return true;
    }
    void Press(int id, const rt::Ref<rt::RectTransform>& r, Vec2 offset) {
        Vec2 p;
        if (Where(r, offset, p))
            rt::Input::PressPointer(id, p);
    }
    void Move(int id, const rt::Ref<rt::RectTransform>& r, Vec2 offset) {
        Vec2 p;
        // The pointer must still be down. If Press found no widget, or the finger was lifted,
        // there is nothing to move.
        if (Where(r, offset, p) && rt::Input::FindPointer(id))
            rt::Input::MovePointer(id, p);
    }
    // Lifts all four fingers whatever the script's progress, so no widget is left pressed. After
    // this BeginFrame does nothing until Restart.
    void Stop() {
        stopped_ = true;
        for (int id : {kStick, kSlider, kTap, kBoost})
            rt::Input::ReleasePointer(id);
    }

    long frame_ = 0;
    bool stopped_ = false;
};

// Adds the camera, a still background and one fish, and hands the fish back through the pointer so
// that Build can attach the steering once the stick and button exist. Nothing drifts here, unlike
// in the other demo scene, so the fish's limits stay fixed in the view.
void BuildWorld(rt::Scene& scene, rt::SceneObject*& fish) {
    DemoCamera::Add(scene);

    auto& bg = scene.CreateObject("Background");
    bg.transform().SetPosition(Vec3(0, 0.6f, 5));
    auto& back = bg.AddComponent<rt::SpriteRenderer>();
    // 40 pixels per unit makes the picture 26 by 12 units, larger than the ten units the camera
    // shows in height.
    back.sprite = rt::Sprite::Whole(DemoArt::Background(1040, 480), 40);

    FishLook look;
    look.stripeCount = 3;
    auto& f = scene.CreateObject("Fish");
    f.transform().SetPosition(Vec3(-1.0f, 1.2f, 0));
    f.transform().SetLocalScale(Vec3(1.1f, 1.1f, 1));
    f.AddComponent<rt::SpriteRenderer>().sprite = rt::Sprite::Whole(DemoArt::Fish(look), 100);
    fish = &f;
}

// Widgets come first and the wiring last, because the fish's steering and the pilot refer to parts
// of several panels. Positions are in canvas units from the anchor given to Child.
void Build(rt::Scene& scene) {
    const Art art = MakeArt();
    rt::SceneObject* fish = nullptr;
    BuildWorld(scene, fish);

    auto& canvasObj = rt::CreateScreenCanvas(scene, {.name = "Canvas", .sortOrder = 10}).object();

    // Heads-up panel, top left.
    auto& hud = Child(canvasObj, "ScorePanel", {0, 1}, {0, 1}, {560, 250}, {36, -36});
    Picture(hud, art.panel, Color(1, 1, 1, 0.92f), true);
    Label(Child(hud, "LevelText", {0, 1}, {0, 1}, {300, 56}, {30, -22}), "Level 3", 44,
          rt::TextAlignment::MiddleLeft)
        .bold = true;
    auto& satietyText = Label(Child(hud, "SatietyText", {0, 1}, {0, 1}, {300, 44}, {30, -86}), "饱腹: 35/100",
                              34, rt::TextAlignment::MiddleLeft, Color::FromHex(0xC8F7C5));
    auto& satiety = Gauge(Child(hud, "SatietySlider", {0, 1}, {0, 1}, {500, 34}, {30, -140}), art,
                          Color::FromHex(0x52D67A), false);
    // The range is widened before the value is set, so that 35 lies inside it.
    satiety.maxValue = 100;
    satiety.SetValue(35);
    (void)satietyText;
    auto& lives = Child(hud, "LivesContainer", {0, 1}, {0, 1}, {200, 40}, {30, -192});
    for (int i = 0; i < 3; ++i) {
        bool full = i < 2;
        // Hearts 36 wide at steps of 40 leave gaps of 4.
        auto& heart =
            Child(lives, full ? "Life_Full" : "Life_Hollow", {0, 1}, {0, 1}, {36, 36}, {40.0f * i, 0});
        Picture(heart, full ? art.heart : art.hollowHeart);
    }
    Label(Child(hud, "ScoreText", {1, 1}, {1, 1}, {220, 56}, {-30, -22}), "得分 1280", 34,
          rt::TextAlignment::MiddleRight, Color::FromHex(0xFFD65C));

    // Event banner, top centre, with its pop-in picture and time bar.
    auto& banner = Child(canvasObj, "EventBanner", {0.5f, 1}, {0.5f, 1}, {600, 170}, {60, -36});
    Picture(banner, art.panel, Color(1, 1, 1, 0.92f), true);
    // Laid out at 200, taller than the banner's 170, because the banner component scales it to at
    // most 0.6, which makes it 120.
    auto& gift = Child(banner, "EventImage", {0, 0.5f}, {0.5f, 0.5f}, {200, 200}, {96, 0});
    Picture(gift, art.gift);
    Label(Child(banner, "EventNameText", {0.5f, 1}, {0.5f, 1}, {300, 64}, {70, -20}), "盲盒", 52,
          rt::TextAlignment::MiddleCenter, Color::FromHex(0xFFD65C))
        .bold = true;
    auto& timer = Label(Child(banner, "EventTimerText", {1, 1}, {1, 1}, {120, 64}, {-28, -18}), "8.0", 36,
                        rt::TextAlignment::MiddleRight);
    auto& bar = Gauge(Child(banner, "TimeBar", {0.5f, 0}, {0.5f, 0}, {380, 30}, {80, 30}), art,
                      Color::FromHex(0xFF9B3D), false);
    auto& show = banner.AddComponent<DemoEventBanner>();
    show.picture = rt::RectTransform::On(gift);
    show.bar = bar;
    show.timer = timer;

    // Level buttons on the right; the third is still locked.
    auto& levels = Child(canvasObj, "Levels", {1, 0.5f}, {1, 0.5f}, {300, 420}, {-40, 60});
    Picture(levels, art.panel, Color(1, 1, 1, 0.85f), true);
    Label(Child(levels, "Title", {0.5f, 1}, {0.5f, 1}, {260, 56}, {0, -14}), "选择关卡", 36,
          rt::TextAlignment::MiddleCenter);
    // Starts empty; the level buttons write the choice here.
    auto& picked = Label(Child(levels, "Picked", {0.5f, 0}, {0.5f, 0}, {260, 44}, {0, 16}), "", 28,
                         rt::TextAlignment::MiddleCenter, Color::FromHex(0xC8F7C5));
    const char* names[] = {"1-1", "1-2", "1-3"};
    rt::RectTransform* firstLevel = nullptr;
    for (int i = 0; i < 3; ++i) {
        // Steps of 92 are the button height 76 plus a gap of 16. The third button ends 84 + 184 +
        // 76 = 344 below the panel's top, clear of the chosen level's text, which begins at 360.
        auto& o = Child(levels, names[i], {0.5f, 1}, {0.5f, 1}, {240, 76}, {0, -84.0f - 92 * i});
        auto& b = PushButton(o, art, names[i], 34);
        if (i == 2) {
            // Turning the button off and greying its picture are separate steps; the tint alone
            // would leave it working.
            b.interactable = false;
            o.GetComponent<rt::Image>()->color = Color(0.5f, 0.5f, 0.5f, 1);
        }
        std::string name = names[i];
        rt::Ref<rt::TextLabel> pickedRef(picked);
        // The handler outlives this loop, so it owns a copy of the name and holds a ref to the
        // label, which it tests before writing. A captured C++ reference couldn't be tested.
        b.onClick.Connect(b, [name, pickedRef] {
            if (rt::TextLabel* l = pickedRef.get())
                l->text = "已选择: " + name;
            rt::Log::Info("RuntimeDemoUI: level {0} chosen", name);
        });
        // Kept for the pilot, whose tap at frame 200 presses this button.
        if (i == 0)
            firstLevel = &rt::RectTransform::On(o);
    }

    // Music volume, bottom centre: a slider with a handle and its percentage.
    auto& volume = Child(canvasObj, "VolumePanel", {0.5f, 0}, {0.5f, 0}, {560, 130}, {0, 36});
    Picture(volume, art.panel, Color(1, 1, 1, 0.88f), true);
    auto& volumeText = Label(Child(volume, "BGMText", {0.5f, 1}, {0.5f, 1}, {400, 48}, {0, -12}), "BGM: 50%",
                             32, rt::TextAlignment::MiddleCenter);
    auto& volumeSlider = Gauge(Child(volume, "BGMSlider", {0.5f, 0}, {0.5f, 0}, {460, 30}, {0, 30}), art,
                               Color::FromHex(0x4FA3FF), true);
    // Set before the handler is connected, so the handler isn't run for it; the label therefore
    // starts with matching text of its own. Change both together.
    volumeSlider.SetValue(0.5f);
    rt::Ref<rt::TextLabel> volumeRef(volumeText);
    // v is in the slider's default range of 0 to 1, so 0.8 is shown as 80%.
    volumeSlider.onValueChanged.Connect(volumeSlider, [volumeRef](float v) {
        if (rt::TextLabel* l = volumeRef.get())
            l->text = rt::Format("BGM: {0:F0}%", v * 100);
    });

    // The stick, bottom left, and the boost button, bottom right.
    auto& stickObj = Child(canvasObj, "Joystick", {0, 0}, {0.5f, 0.5f}, {280, 280}, {230, 230});
    Picture(stickObj, art.stickBase);
    auto& knob = Child(stickObj, "Handle", {0.5f, 0.5f}, {0.5f, 0.5f}, {120, 120}, {});
    Picture(knob, art.knob);
    auto& stick = stickObj.AddComponent<rt::Joystick>();
    stick.handle = rt::RectTransform::On(knob);
    stick.handleRange = 0.6f;

    auto& boostObj = Child(canvasObj, "HighSpeedButton", {1, 0}, {0.5f, 0.5f}, {190, 190}, {-220, 210});
    Picture(boostObj, art.round);
    boostObj.AddComponent<rt::Button>();
    // The button beside it gets no click handler. The boost depends on how long the finger stays
    // down, and DemoHold tracks that.
    auto& hold = boostObj.AddComponent<DemoHold>();
    Label(Stretched(boostObj, "Text"), "加速", 40, rt::TextAlignment::MiddleCenter).bold = true;

    auto& steer = fish->AddComponent<DemoStickSteer>();
    steer.stick = stick;
    steer.boost = hold;

    auto& pilot = rt::Host::Current().Module<DemoUIPilot>();
    pilot.stick = rt::RectTransform::On(stickObj);
    // The fill's parent is the inset fill area, 460 - 12 = 448 wide. The pilot's fractions are
    // measured along it, not along the wider track. This depends on the nesting made by Gauge.
    pilot.volume = volumeSlider.fillRect->object().parent()->GetComponent<rt::RectTransform>();
    pilot.level = firstLevel;
    pilot.boost = rt::RectTransform::On(boostObj);
    // Comes last, when all four targets point at the new page.
    pilot.Restart();
}

} // namespace

void RegisterRuntimeDemoUI() { rt::SceneManager::Instance().Register(kSceneName, Build); }

} // namespace demo
