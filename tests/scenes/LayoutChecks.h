#pragma once
// What a layout test checks on a screen of w x h pixels: boxes on the screen apart or
// inside one another, every shown text 12 px or more and within its box, every button
// 48 px or more each way and clear of the texts around it.
#include "Runtime/Core/SceneObject.h"
#include "Runtime/UI/Button.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/TextLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace layouttest {

struct Box {
    float x0, y0, x1, y1;
    bool Overlaps(const Box& o) const { // a pixel of touching is allowed
        return x0 < o.x1 - 1 && o.x0 < x1 - 1 && y0 < o.y1 - 1 && o.y0 < y1 - 1;
    }
    bool Inside(int w, int h) const { return x0 >= -1 && y0 >= -1 && x1 <= w + 1 && y1 <= h + 1; }
    bool Inside(const Box& o) const {
        return x0 >= o.x0 - 1 && y0 >= o.y0 - 1 && x1 <= o.x1 + 1 && y1 <= o.y1 + 1;
    }
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
};

inline Box ScreenBox(const rt::SceneObject& o) {
    auto c = o.GetComponent<rt::RectTransform>()->ScreenCorners();
    Box b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (auto p : c) {
        b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

// The shown components of this type under o, o's own included.
template <typename T> void Collect(rt::SceneObject& o, std::vector<T*>& out) {
    if (!o.activeInHierarchy())
        return;
    if (auto* c = o.GetComponent<T>())
        out.push_back(c);
    for (std::size_t i = 0; i < o.childCount(); ++i)
        Collect(o.child(i), out);
}

inline float Scale(const rt::SceneObject& o) {
    return o.GetComponentInParent<rt::Canvas>()->rootCanvas().scaleFactor();
}

// Every shown label under `texts` is 12 px or more and fits its box; every shown
// button under `buttons` is 48 px or more each way, on the screen, and touches no
// label of `texts` but its own.
inline void CheckTextsAndButtons(rt::SceneObject& texts, rt::SceneObject& buttonsRoot, int w, int h) {
    std::vector<rt::TextLabel*> labels;
    Collect(texts, labels);
    std::vector<rt::Button*> buttons;
    Collect(buttonsRoot, buttons);
    for (rt::TextLabel* l : labels) {
        SCOPED_TRACE(l->object().name() + ": " + l->text);
        EXPECT_GE(l->fontSize * Scale(l->object()), 12.0f);
        if (!l->text.empty()) {
            const rt::Rect r = l->GetComponent<rt::RectTransform>()->rect();
            EXPECT_LE(l->PreferredSize().x, r.width + 0.5f) << "fits its box";
        }
        for (rt::Button* b : buttons) {
            if (!l->object().IsChildOf(b->object()) && &l->object() != &b->object()) {
                EXPECT_FALSE(ScreenBox(l->object()).Overlaps(ScreenBox(b->object()))) << b->object().name();
            }
        }
    }
    for (rt::Button* b : buttons) {
        const Box box = ScreenBox(b->object());
        EXPECT_GE(std::min(box.width(), box.height()), 48.0f) << b->object().name();
        EXPECT_TRUE(box.Inside(w, h)) << b->object().name();
    }
}

// No two of these overlap.
inline void CheckApart(const std::vector<rt::SceneObject*>& parts) {
    for (std::size_t i = 0; i < parts.size(); ++i)
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
            EXPECT_FALSE(ScreenBox(*parts[i]).Overlaps(ScreenBox(*parts[j])))
                << parts[i]->name() << " and " << parts[j]->name();
        }
}

} // namespace layouttest
