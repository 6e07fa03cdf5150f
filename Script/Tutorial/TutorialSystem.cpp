/*
 * Drives a paged panel from one index, currentStep. OnStart returns early if the key is already
 * marked as seen; otherwise it opens the panel, connects the buttons once and draws page 0. The
 * button handlers change the index within its bounds and call UpdateTutorialStep, which rebuilds
 * pages, bar and buttons from it. FinishTutorial stores the mark that HasSeen reads at the next
 * start.
 */
#include "Script/Tutorial/TutorialSystem.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Core/Time.h"
#include "Runtime/UI/Button.h"
#include "Runtime/UI/Slider.h"

#include <algorithm>

namespace game {

bool TutorialSystem::HasSeen(const std::string& key) {
    auto& settings = rt::SettingsStore::Instance();
    return settings.HasKey(key) && settings.GetInt(key, 0) == 1;
}

float TutorialSystem::Progress(int step, int pageCount) {
    if (pageCount <= 1)
        return 1; // s / (n - 1) has no value here; one page is the whole way
    // Both casts avoid integer division: step 2 of 5 pages gives 2 / 4 = 0.5, and the last page
    // gives 1.
    return static_cast<float>(step) / static_cast<float>(pageCount - 1);
}

void TutorialSystem::OnStart() {
    if (HasSeen(hasSeenTutorialKey))
        return;
    if (auto* ui = tutorialUI.get())
        ui->SetActive(true);
    currentStep = 0;
    if (!eventsBound) {
        SetupButtonEvents();
        eventsBound = true;
    }
    UpdateTutorialStep();
}

void TutorialSystem::SetupButtonEvents() {
    auto bind = [this](const rt::Ref<rt::SceneObject>& target, void (TutorialSystem::*handler)()) {
        rt::Button* button = target ? target->GetComponent<rt::Button>() : nullptr;
        if (!button)
            return;
        // Earlier listeners are dropped, so a click runs this handler alone.
        button->onClick.Clear();
        button->onClick.Connect(*this, [this, handler] { (this->*handler)(); });
    };
    bind(prevButton, &TutorialSystem::GoToPreviousStep);
    bind(nextButton, &TutorialSystem::GoToNextStep);
    bind(startButton, &TutorialSystem::FinishTutorial);
}

void TutorialSystem::UpdateTutorialStep() {
    const int n = pageCount();
    rt::Log::Info("UpdateTutorialStep: {0}", currentStep);
    // All pages go off first, so the previous page needn't be remembered. An empty reference still
    // counts as a step, with nothing to show.
    for (const auto& page : tutorialSteps)
        if (auto* p = page.get())
            p->SetActive(false);
    if (currentStep >= 0 && currentStep < n)
        if (auto* p = tutorialSteps[currentStep].get())
            p->SetActive(true);
    if (auto* slider = progressSlider.get())
        slider->SetValue(Progress(currentStep, n));
    // With no pages at all there is nothing to page through: only start remains.
    const int last = std::max(n - 1, 0);
    auto show = [](const rt::Ref<rt::SceneObject>& o, bool on) {
        if (auto* p = o.get())
            p->SetActive(on);
    };
    show(prevButton, currentStep > 0);
    show(nextButton, currentStep < n - 1);
    // With three pages, step 2 shows previous and start but not next.
    show(startButton, currentStep == last);
}

void TutorialSystem::GoToPreviousStep() {
    if (currentStep > 0) {
        --currentStep;
        UpdateTutorialStep();
    }
}

void TutorialSystem::GoToNextStep() {
    if (currentStep < pageCount() - 1) {
        ++currentStep;
        UpdateTutorialStep();
    }
}

void TutorialSystem::FinishTutorial() {
    rt::Time::SetTimeScale(1);
    auto& settings = rt::SettingsStore::Instance();
    settings.SetInt(hasSeenTutorialKey, 1);
    settings.Save();
    if (auto* ui = tutorialUI.get())
        ui->SetActive(false);
}

} // namespace game
