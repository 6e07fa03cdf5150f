/*
 * Fills three labels from one level's stored records, read once so that the three agree.
 * Completion alone picks between figure and dash, so a completed level with a best score of 0
 * shows 0.
 */
#include "Script/LevelControl/RecordCard.h"

#include "Runtime/UI/TextLabel.h"
#include "Script/LevelControl/ClockText.h"
#include "Script/LevelControl/LevelRecords.h"

#include <string>

namespace game {

void RecordCard::Refresh() {
    const LevelRecord r = LevelRecords::Read(levelNumber);
    if (rt::TextLabel* label = scoreText.get())
        label->text = r.completed ? std::to_string(r.bestScore) : kNone;
    if (rt::TextLabel* label = timeText.get())
        label->text = r.completed ? ClockText::Of(r.bestSeconds) : kNone;
    if (rt::TextLabel* label = livesText.get())
        label->text = r.completed ? std::to_string(r.fewestLivesLost) : kNone;
}

} // namespace game
