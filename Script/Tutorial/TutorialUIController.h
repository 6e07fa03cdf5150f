#pragma once
// A tutorial panel that fades itself in and out on request. Its close button
// closes whatever tutorial the tutorial manager is showing.
#include "Runtime/Core/Component.h"
#include "Runtime/Input/Key.h"

#include <memory>
#include <string>

namespace rt {
class TextLabel;
class Image;
class Button;
class CanvasGroup;
class Sprite;
} // namespace rt

namespace game {

class TutorialUIController final : public rt::Component {
public:
    rt::Ref<rt::TextLabel> titleText;
    rt::Ref<rt::TextLabel> descriptionText;
    rt::Ref<rt::Image> tutorialImage; // hidden when no picture is given
    rt::Ref<rt::TextLabel> closeHintText;
    rt::Ref<rt::Button> closeButton; // shown only when closing is allowed
    float fadeInDuration = 1;
    float fadeOutDuration = 0.5f;

    void ShowTutorial(const std::string& title, const std::string& description,
                      std::shared_ptr<rt::Sprite> image, bool canClose, rt::Key closeKey);
    void HideTutorial();
    bool IsVisible() const { return isVisible; }
    void OnCloseButtonClicked();

protected:
    void WhenCreated() override;

private:
    rt::Routine FadeIn();
    rt::Routine FadeOut();

    rt::Ref<rt::CanvasGroup> canvasGroup;
    bool isVisible = false;
};

} // namespace game
