#pragma once
// The run's totals for the ending: each level's result as it was completed, kept in
// the settings store under keys of the game's own ("RunScore_N", "RunTime_N",
// "RunFish_N", "RunLives_N" for the lives lost), so levels finished on other days
// still count and clearing the saved data clears them too. A level played over two
// scenes (the sea, then the belly the big fish swallows the player into) carries its
// first scene's clock, fish and lives lost ("RunPartTime_N", "RunPartFish_N",
// "RunPartLives_N") into the second. Each completion is also set against the level's
// records (LevelRecords); what it beat is kept for the completion panel. One tally per
// level scene.
#include "Runtime/Core/Component.h"
#include "Script/LevelControl/RecordNews.h"

#include <string>

namespace game {

struct RunFigures {
    int score = 0;
    float seconds = 0;
    int fish = 0;
    int livesLost = 0;
};

class RunTally final : public rt::Component {
public:
    int levelNumber = 1;
    std::string handsOverTo; // the scene this level goes on in, if any

    // Writes this level's figures once it is completed (once per completion).
    void RecordIfCompleted();
    // What the last completion recorded beat (nothing before one).
    const RecordNews& news() const { return lastNews; }

    // The completed levels 1..levels, summed.
    static RunFigures Total(int levels);
    static RunFigures Recorded(int level);

protected:
    void OnStart() override;
    void LateFrame() override;

private:
    RunFigures Now() const;
    void HandOver();
    bool recorded = false;
    RecordNews lastNews;
};

} // namespace game
