#pragma once
// One level's records on the records panel: its best score, best time and fewest
// lives lost, or a dash for each while it has never been completed. Read afresh each
// time the card is shown.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Handle.h"

namespace rt {
class TextLabel;
}

namespace game {

class RecordCard final : public rt::Component {
public:
    static constexpr const char* kNone = "—";

    int levelNumber = 1;
    rt::Ref<rt::TextLabel> scoreText, timeText, livesText;

    void Refresh();

protected:
    void WhenEnabled() override { Refresh(); }
};

} // namespace game
