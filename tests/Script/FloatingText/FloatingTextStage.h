#pragma once
// A screen, a main camera looking at the origin and a screen canvas named
// "Canvas": what a floating text needs to be placed and animated.
#include "Runtime/Core/Host.h"
#include "Runtime/Core/ResourceStore.h"
#include "Runtime/Input/Screen.h"
#include "Runtime/Render/Camera.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/TextLabel.h"
#include "Runtime/UI/UISystem.h"
#include "Script/FloatingText/FloatingText.h"
#include "Script/FloatingText/FloatingTextStyle.h"

#include <memory>

namespace fttest {

struct Stage {
    rt::Host host;
    rt::Camera* camera = nullptr;
    rt::Canvas* canvas = nullptr;

    explicit Stage(int width = 1280, int height = 720, bool withCamera = true, bool withCanvas = true) {
        rt::Screen::SetSize(width, height);
        if (withCamera) {
            auto& o = host.scene().CreateObject("Main Camera");
            o.SetTag(rt::Camera::kMainTag);
            o.transform().SetPosition(rt::Vec3{0, 0, -10});
            camera = &o.AddComponent<rt::Camera>();
        }
        if (withCanvas) {
            canvas = &host.scene().CreateObject("Canvas").AddComponent<rt::Canvas>();
            rt::UISystem::Get();
        }
    }
};

// The text template of the game in small: a centred label with a text that
// copies its style when it is created.
inline rt::TemplateRef TextTemplate(std::shared_ptr<game::FloatingTextStyle> style = nullptr) {
    return std::make_shared<const rt::ObjectTemplate>(
        rt::ObjectTemplate{"FloatingText", [style](rt::SceneObject& o) {
                               rt::RectTransform::On(o).SetSizeDelta({200, 60});
                               o.AddComponent<rt::TextLabel>();
                               o.AddComponent<game::FloatingText>().styleConfig = style;
                           }});
}

inline float Scale(const game::FloatingText& t) { return t.transform().localScale().x; }
inline float Alpha(const game::FloatingText& t) { return t.textComponent->color.a; }
inline rt::Vec2 Place(const game::FloatingText& t) {
    return rt::RectTransform::On(t.object()).anchoredPosition();
}

} // namespace fttest
