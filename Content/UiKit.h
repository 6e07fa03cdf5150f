#pragma once
// Small helpers that build the game's UI elements with one look: panels, labels,
// buttons, bars. Sizes are in canvas units of a 1920 x 1080 reference screen.
#include "Runtime/Core/Math.h"

#include <string>

namespace rt {
class SceneObject;
class Scene;
class TextLabel;
class Button;
class Slider;
class Image;
class Canvas;
class RectTransform;
} // namespace rt

namespace game::ui {

// The game's text colours: gold for values and titles, pale for captions.
inline constexpr rt::Color kGold{1, 0.85f, 0.3f, 1};
inline constexpr rt::Color kPale{0.85f, 0.95f, 1, 1};

struct Place {
    rt::Vec2 anchor{0.5f, 0.5f}; // point anchor (min = max)
    rt::Vec2 pivot{0.5f, 0.5f};
    rt::Vec2 position; // anchored position
    rt::Vec2 size{100, 100};
};

// The element takes `wide` on a landscape screen and `tall` on one held upright, and
// follows when the screen turns.
void ByOrientation(rt::SceneObject& element, const Place& wide, const Place& tall);

rt::SceneObject& ScreenCanvas(rt::Scene& scene, const std::string& name, int sortOrder);
rt::SceneObject& Node(rt::SceneObject& parent, const std::string& name, const Place& place);
rt::SceneObject& Stretch(rt::SceneObject& parent, const std::string& name);
rt::Image& Picture(rt::SceneObject& parent, const std::string& name, const std::string& art,
                   const Place& place, rt::Color color = rt::Color::White());
rt::Image& Panel(rt::SceneObject& parent, const std::string& name, const Place& place, bool light = false);
rt::Image& Dim(rt::SceneObject& parent, const std::string& name, float alpha);
rt::TextLabel& Label(rt::SceneObject& parent, const std::string& name, const std::string& text,
                     const Place& place, float fontSize, rt::Color color = rt::Color::White(),
                     bool bold = true);
// The game's click, through the audio manager at the effect volume, once per press.
void WithClickSound(rt::Button& button);
// Every text button clicks (WithClickSound).
rt::Button& TextButton(rt::SceneObject& parent, const std::string& name, const std::string& text,
                       const Place& place, const std::string& art = "button_blue");
// A full-screen modal: a dim layer and a centred panel "<name>Box" with a title.
rt::SceneObject& Modal(rt::SceneObject& canvas, const std::string& name, const std::string& title,
                       float height, float width = 620);
rt::Slider& Bar(rt::SceneObject& parent, const std::string& name, const Place& place, rt::Color fill);

} // namespace game::ui
