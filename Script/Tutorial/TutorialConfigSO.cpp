/*
 * Copies the plain fields, so changing a record's flags leaves the asset alone, while edits to the
 * shared condition or content show in both.
 */
#include "Script/Tutorial/TutorialConfigSO.h"

namespace game {

std::shared_ptr<TutorialConfig> TutorialConfigSO::ToTutorialConfig() const {
    auto config = std::make_shared<TutorialConfig>();
    config->tutorialId = tutorialId;
    config->tutorialName = tutorialName;
    config->isEnabled = isEnabled;
    config->showOnlyOnce = showOnlyOnce;
    config->triggerCondition = triggerCondition;
    config->content = content;
    return config;
}

} // namespace game
