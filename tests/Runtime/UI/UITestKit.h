#pragma once
// Small builders shared by the UI tests: a canvas on a known screen, boxes placed
// by anchors, and a handler that writes down the pointer events it receives.
#include "Runtime/Core/Host.h"
#include "Runtime/Input/Input.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasScaler.h"
#include "Runtime/UI/Image.h"
#include "Runtime/UI/PointerHandler.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/UISystem.h"

#include <string>
#include <vector>

namespace uitest {

struct Box {
    rt::Vec2 anchorMin{0.5f, 0.5f};
    rt::Vec2 anchorMax{0.5f, 0.5f};
    rt::Vec2 pivot{0.5f, 0.5f};
    rt::Vec2 size{100, 100};
    rt::Vec2 position{};
};

inline rt::Canvas& MakeCanvas(rt::Scene& scene, const std::string& name, int sortOrder = 0, float scale = 1) {
    auto& o = scene.CreateObject(name);
    auto& c = o.AddComponent<rt::Canvas>();
    c.sortOrder = sortOrder;
    if (scale != 1)
        o.AddComponent<rt::CanvasScaler>().scaleFactor = scale;
    rt::UISystem::Get();
    return c;
}

inline rt::RectTransform& Place(rt::SceneObject& o, const Box& b) {
    auto& r = rt::RectTransform::On(o);
    r.SetAnchors(b.anchorMin, b.anchorMax);
    r.SetPivot(b.pivot);
    r.SetSizeDelta(b.size);
    r.SetAnchoredPosition(b.position);
    return r;
}

inline rt::Image& MakeImage(rt::SceneObject& parent, const std::string& name, const Box& b,
                            rt::Color color = rt::Color::White()) {
    auto& o = parent.scene().CreateObject(name, &parent);
    Place(o, b);
    auto& img = o.AddComponent<rt::Image>();
    img.color = color;
    return img;
}

// A centred square of `side` units at `at` (offset from the parent's centre).
inline Box Square(rt::Vec2 at, float side) {
    return Box{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {side, side}, at};
}

class Recorder final : public rt::Component, public rt::PointerHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerEnter(const rt::PointerEvent&) override { Note("enter"); }
    void OnPointerExit(const rt::PointerEvent&) override { Note("exit"); }
    void OnPointerDown(const rt::PointerEvent&) override { Note("down"); }
    void OnPointerUp(const rt::PointerEvent&) override { Note("up"); }
    void OnPointerClick(const rt::PointerEvent&) override { Note("click"); }
    void OnPointerDrag(const rt::PointerEvent&) override { Note("drag"); }

private:
    void Note(const char* what) {
        if (log)
            log->push_back(object().name() + ":" + what);
    }
};

// One press and release, a frame each.
inline void Tap(rt::Host& host, rt::Vec2 at, int pointer = rt::Input::kMouse) {
    rt::Input::PressPointer(pointer, at);
    host.Frame(0.02f);
    rt::Input::ReleasePointer(pointer);
    host.Frame(0.02f);
}

} // namespace uitest
