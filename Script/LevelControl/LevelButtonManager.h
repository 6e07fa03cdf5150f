#pragma once
// Level progress on the level-select screen: which levels are unlocked and
// completed, kept as one settings key per completed level.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Math.h"

#include <string>

namespace game {

class LevelButtonManager final : public rt::Component {
public:
    rt::Color darkenedColor{0.5f, 0.5f, 0.5f, 1};
    rt::Color normalColor{1, 1, 1, 1};
    std::string levelDataPrefix = "LevelCompleted_";
    bool showDebugInfo = true;

    bool IsLevelUnlocked(int levelNumber) const;
    bool IsLevelCompleted(int levelNumber) const;
    void MarkLevelCompleted(int levelNumber);
    void RefreshAllButtonStates();
    rt::Color GetButtonColor(int levelNumber) const;
    bool ShouldShowLockIcon(int levelNumber) const { return !IsLevelUnlocked(levelNumber); }
    std::string GetLevelStatusDescription(int levelNumber) const;
    void ResetAllProgress();
};

} // namespace game
