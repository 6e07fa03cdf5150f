#pragma once
// Each level's records, kept in the settings store under keys of the game's own:
// "Record_BestScore_N", "Record_BestTime_N" (seconds) and "Record_FewestLivesLost_N"
// for level N, written as a completion beats them. Clearing the saved data clears
// them with everything else.
#include "Script/LevelControl/LevelRecord.h"
#include "Script/LevelControl/RecordNews.h"
#include "Script/LevelControl/RunTally.h"

namespace game {

class LevelRecords final {
public:
    static constexpr const char* kBestScorePrefix = "Record_BestScore_";
    static constexpr const char* kBestTimePrefix = "Record_BestTime_";
    static constexpr const char* kFewestLivesLostPrefix = "Record_FewestLivesLost_";

    static LevelRecord Read(int level);
    // Sets one completion of the level against its records, writes what it beat and
    // saves the store at once.
    static RecordNews Submit(int level, const RunFigures& completion);
    // The records of levels 1..levels added up; not completed unless every one is.
    static LevelRecord Sum(int levels);
};

} // namespace game
