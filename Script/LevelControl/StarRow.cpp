/*
 * Counts the stars a level's records earn and sets the sprites to match. With a count of 2, stars
 * 0 and 1 get earnedSprite and the rest unearnedSprite.
 */
#include "Script/LevelControl/StarRow.h"

#include "Runtime/UI/Image.h"
#include "Script/LevelControl/LevelRecords.h"

namespace game {

void StarRow::Refresh() {
    earnedCount = thresholds.Count(LevelRecords::Read(levelNumber));
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (rt::Image* star = stars[i].get())
            star->sprite = static_cast<int>(i) < earnedCount ? earnedSprite : unearnedSprite;
}

} // namespace game
