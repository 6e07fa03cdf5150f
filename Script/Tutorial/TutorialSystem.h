#pragma once
// The first-run tutorial of a level: a paged panel with previous, next and start
// buttons. It opens until the player has finished it once; finishing stores the
// first-run flag and lets the game run (the level waits at time scale 0 until then).
#include "Runtime/Core/Component.h"

#include <string>
#include <vector>

namespace rt {
class Slider;
}

namespace game {

class TutorialSystem final : public rt::Component {
public:
    std::string hasSeenTutorialKey = "HasSeenTutorial";
    rt::Ref<rt::SceneObject> tutorialUI;
    rt::Ref<rt::SceneObject> prevButton, nextButton, startButton;
    rt::Ref<rt::Slider> progressSlider;
    std::vector<rt::Ref<rt::SceneObject>> tutorialSteps;

    // Only the value 1 counts as seen.
    static bool HasSeen(const std::string& key);
    int CurrentStep() const { return currentStep; }
    // The progress bar's value at step s of n pages; a single page (or none) is
    // complete at once.
    static float Progress(int step, int pageCount);

protected:
    void OnStart() override;

private:
    void SetupButtonEvents();
    void UpdateTutorialStep();
    void GoToPreviousStep();
    void GoToNextStep();
    void FinishTutorial();
    int pageCount() const { return static_cast<int>(tutorialSteps.size()); }

    int currentStep = 0;
    bool eventsBound = false;
};

} // namespace game
