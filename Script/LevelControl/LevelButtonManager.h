#pragma once
// Level progress on the level-select screen: which levels are unlocked and
// completed, kept as one settings key per completed level, and the look of the
// level buttons that follows from it.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace rt {
class Sprite;
}

namespace game {

class LevelButton;

class LevelButtonManager final : public rt::Component {
public:
    std::vector<rt::Ref<LevelButton>> levelButtons; // empty: every level button of the scene
    std::shared_ptr<rt::Sprite> lockIconSprite;
    rt::Color darkenedColor{0.5f, 0.5f, 0.5f, 1};
    rt::Color normalColor{1, 1, 1, 1};
    std::string levelDataPrefix = "LevelCompleted_";
    bool showDebugInfo = true;

    bool IsLevelUnlocked(int levelNumber) const;
    bool IsLevelCompleted(int levelNumber) const;
    void MarkLevelCompleted(int levelNumber);
    void RefreshAllButtonStates();
    rt::Color GetButtonColor(int levelNumber) const;
    std::shared_ptr<rt::Sprite> GetLockIconSprite(int levelNumber) const;
    std::shared_ptr<rt::Sprite> GetButtonSprite(int) const { return nullptr; }
    bool ShouldShowLockIcon(int levelNumber) const { return !IsLevelUnlocked(levelNumber); }
    std::string GetLevelStatusDescription(int levelNumber) const;
    // Deletes every saved setting, not only the progress: volumes and tutorial flags too.
    void ResetAllProgress();
    void AddLevelButton(LevelButton* button);
    void RemoveLevelButton(LevelButton* button);

protected:
    void OnStart() override;

private:
    void InitializeLevelButtons();
};

} // namespace game
