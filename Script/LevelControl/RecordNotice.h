#pragma once
// The completion panel's line on the level's records: a first completion, or which
// records this one beat; hidden when it beat none. The level's tally records the
// completion first, as the panel shows at the moment of completing.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Handle.h"
#include "Script/LevelControl/RecordNews.h"

#include <string>

namespace rt {
class TextLabel;
}

namespace game {

class RecordNotice final : public rt::Component {
public:
    rt::Ref<rt::TextLabel> text;
    // Said first where the panel is about more than this level (the ending's run).
    std::string levelName;

    void Refresh();
    // Empty when there is no news.
    static std::string Text(const RecordNews& news, const std::string& levelName);

protected:
    void WhenEnabled() override { Refresh(); }
};

} // namespace game
