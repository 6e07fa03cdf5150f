#pragma once
// One level's button on the level-select screen: pressable, tinted and labelled
// while its level is unlocked; darkened, locked and showing a lock otherwise.
// Pressed, it fades the screen out and loads its level's scene.
#include "Runtime/Core/Component.h"

#include <string>

namespace rt {
class Button;
class Image;
class TextLabel;
} // namespace rt

namespace game {

class LevelButtonManager;

class LevelButton final : public rt::Component {
public:
    int levelNumber = 1;
    std::string targetSceneName = "MainScene";
    rt::Ref<rt::Button> button;        // none: the button on this object
    rt::Ref<rt::Image> buttonImage;    // none: the image on this object
    rt::Ref<rt::Image> lockIconImage;  // none: the first image here or below, unless it is the button image
    rt::Ref<rt::TextLabel> buttonText; // none: the first label here or below
    bool showDebugInfo = true;

    void OnButtonClick();
    void RefreshButtonState();
    void SetManager(LevelButtonManager* buttonManager);
    LevelButtonManager* GetManager() const;
    void SetLevelNumber(int newLevelNumber);
    void SetTargetSceneName(const std::string& newSceneName);
    int GetLevelNumber() const { return levelNumber; }
    const std::string& GetTargetSceneName() const { return targetSceneName; }
    void SetLockIconImage(rt::Image* lockImage);
    void SetButtonText(rt::TextLabel* text);

protected:
    void OnStart() override { InitializeButton(); }
    void WhenDestroyed() override;

private:
    void InitializeButton();
    void LoadTargetScene();
    template <class... A> void Info(std::string_view pattern, const A&... a) const;

    rt::Ref<LevelButtonManager> manager;
};

} // namespace game
