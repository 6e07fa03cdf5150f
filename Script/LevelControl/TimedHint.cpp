/*
 * Writes a text into the label on this object and counts real time down until it is cleared. The
 * clearing happens once, in the frame where the count reaches zero; after that the label is left
 * alone until the next Show.
 */
#include "Script/LevelControl/TimedHint.h"

#include "Runtime/Core/SceneObject.h"
#include "Runtime/Core/Time.h"
#include "Runtime/UI/TextLabel.h"

namespace game {

void TimedHint::Show(const std::string& text) {
    if (auto* label = GetComponent<rt::TextLabel>())
        label->text = text;
    left = seconds;
}

void TimedHint::EveryFrame() {
    if (left <= 0)
        return;
    left -= rt::Time::unscaledDeltaTime();
    if (left <= 0)
        if (auto* label = GetComponent<rt::TextLabel>())
            label->text.clear();
}

} // namespace game
