#pragma once
// One tutorial: its identity, whether and how often it may appear, its trigger and
// its panel content. The condition and the content are shared records (a config
// made from a stored asset refers to the asset's own records), and either may be
// missing.
#include "Script/Tutorial/TutorialContent.h"
#include "Script/Tutorial/TutorialTriggerCondition.h"

#include <memory>
#include <string>

namespace game {

struct TutorialConfig {
    std::string tutorialId = "tutorial_001"; // also names its shown-once key
    std::string tutorialName = "基础教程";   // used in log lines
    bool isEnabled = true;
    bool showOnlyOnce = true;
    std::shared_ptr<TutorialTriggerCondition> triggerCondition;
    std::shared_ptr<TutorialContent> content;
};

} // namespace game
