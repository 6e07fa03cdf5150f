#pragma once
// A stored configuration asset holding one tutorial, with the same fields as
// TutorialConfig.
#include "Script/Tutorial/TutorialConfig.h"

#include <memory>
#include <string>

namespace game {

class TutorialConfigSO final {
public:
    std::string tutorialId = "tutorial_001";
    std::string tutorialName = "基础教程";
    bool isEnabled = true;
    bool showOnlyOnce = true;
    std::shared_ptr<TutorialTriggerCondition> triggerCondition;
    std::shared_ptr<TutorialContent> content;

    // A new record with these values; the condition and content stay shared.
    std::shared_ptr<TutorialConfig> ToTutorialConfig() const;
};

} // namespace game
