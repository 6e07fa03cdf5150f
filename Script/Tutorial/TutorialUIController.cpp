/*
 * Fills a tutorial panel and fades it through a CanvasGroup that WhenCreated finds or adds.
 * ShowTutorial sets the contents, activates the object and starts FadeIn; HideTutorial starts
 * FadeOut, whose final callback clears isVisible and deactivates the object. The close button goes
 * to the TutorialManager instead of calling HideTutorial here.
 */
#include "Script/Tutorial/TutorialUIController.h"

#include "Runtime/Core/Format.h"
#include "Runtime/UI/Button.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/Image.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/Tutorial/CanvasFade.h"
#include "Script/Tutorial/TutorialManager.h"

namespace game {

void TutorialUIController::WhenCreated() {
    rt::CanvasGroup* group = GetComponent<rt::CanvasGroup>();
    if (!group)
        group = &object().AddComponent<rt::CanvasGroup>();
    // Until the first fade-in the panel is transparent and lets input through.
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
    canvasGroup = group;
    if (auto* button = closeButton.get())
        button->onClick.Connect(*this, [this] { OnCloseButtonClicked(); });
}

void TutorialUIController::ShowTutorial(const std::string& title, const std::string& description,
                                        std::shared_ptr<rt::Sprite> image, bool canClose, rt::Key closeKey) {
    // isVisible stays true until a fade-out has finished, so a call made during one is ignored and
    // the old text stays.
    if (isVisible)
        return;
    if (auto* t = titleText.get())
        t->text = title;
    if (auto* d = descriptionText.get())
        d->text = description;
    if (auto* picture = tutorialImage.get()) {
        if (image) {
            picture->sprite = std::move(image);
            picture->object().SetActive(true);
        } else {
            picture->object().SetActive(false);
        }
    }
    if (auto* hint = closeHintText.get())
        hint->text = canClose ? rt::Format("按 {0} 键关闭", rt::ToString(closeKey)) : "教程将自动关闭";
    if (auto* button = closeButton.get())
        button->object().SetActive(canClose);
    // Activation comes before StartRoutine because deactivating the object ends its routines.
    object().SetActive(true);
    isVisible = true;
    StartRoutine(FadeIn());
}

void TutorialUIController::HideTutorial() {
    if (isVisible)
        StartRoutine(FadeOut());
}

void TutorialUIController::OnCloseButtonClicked() {
    if (TutorialManager* manager = TutorialManager::Instance())
        manager->CloseTutorial();
}

// An ordinary function, not a coroutine: the flags change at the call itself, before the returned
// routine takes its first step.
rt::Routine TutorialUIController::FadeIn() {
    if (auto* g = canvasGroup.get()) {
        g->interactable = true;
        g->blocksRaycasts = true;
    }
    return CanvasFade::Run(canvasGroup, 0, 1, fadeInDuration);
}

rt::Routine TutorialUIController::FadeOut() {
    // Input is cut as the fade begins, so a fading panel takes no more clicks.
    if (auto* g = canvasGroup.get()) {
        g->interactable = false;
        g->blocksRaycasts = false;
    }
    return CanvasFade::Run(canvasGroup, 1, 0, fadeOutDuration, [this] {
        isVisible = false;
        object().SetActive(false); // ends this routine with the object
    });
}

} // namespace game
