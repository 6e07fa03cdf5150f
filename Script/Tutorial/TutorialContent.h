#pragma once
// What a tutorial panel shows and how long. Plain data.
#include "Runtime/Input/Key.h"

#include <memory>
#include <string>

namespace rt {
class Sprite;
}

namespace game {

struct TutorialContent {
    std::string title = "新手教程";
    std::string description = "这是教程描述";  // may hold line breaks
    std::shared_ptr<rt::Sprite> tutorialImage; // optional
    float fadeInDuration = 1;                  // also the fade-out's length
    float displayDuration = 10;                // after the fade-in
    bool canManualClose = true;
    rt::Key closeKey = rt::Key::Space;
};

} // namespace game
