#pragma once
// The figures of a finished round on the game-over and level-complete panels: the
// score, the level clock and the fish eaten, written when the panel shows. The
// ending's panel shows the run's totals over the levels instead (RunTally), with the
// lives lost, and beside them the levels' records added up (LevelRecords).
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Handle.h"

namespace rt {
class TextLabel;
}

namespace game {

class ResultSummary final : public rt::Component {
public:
    rt::Ref<rt::TextLabel> scoreText, timeText, fishText;
    // The ending's only: the run's lives lost, and the records' sums.
    rt::Ref<rt::TextLabel> livesText, recordScoreText, recordTimeText, recordLivesText;
    int runLevels = 0; // above 0: the totals of levels 1..runLevels, this one included

    void Refresh();

protected:
    void WhenEnabled() override { Refresh(); }
};

} // namespace game
