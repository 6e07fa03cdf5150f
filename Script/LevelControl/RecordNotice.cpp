/*
 * Turns what the level's latest completion did to its records into one line of text, and shows or
 * hides the label by it. Refresh fetches the news from the scene's tally; without a tally the news
 * stays empty and the label is hidden.
 */
#include "Script/LevelControl/RecordNotice.h"

#include "Runtime/Core/Scene.h"
#include "Runtime/Core/SceneObject.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/LevelControl/RunTally.h"

namespace game {

std::string RecordNotice::Text(const RecordNews& news, const std::string& levelName) {
    if (news.first)
        return levelName + "首次完成！纪录已记下";
    std::string beaten;
    // The separator goes only between items: score and livesLost beaten give 最高分、最少失命.
    const auto add = [&](bool beat, const char* what) {
        if (beat)
            beaten += (beaten.empty() ? "" : "、") + std::string(what);
    };
    add(news.score, "最高分");
    add(news.time, "最快用时");
    add(news.livesLost, "最少失命");
    return beaten.empty() ? std::string() : levelName + "新纪录！" + beaten;
}

void RecordNotice::Refresh() {
    RecordNews news;
    if (auto* tally = rt::FindFirst<RunTally>()) {
        // Asked for here because the tally's own LateFrame may not have run yet. If this
        // completion is already recorded, the call changes nothing and the news is still there.
        tally->RecordIfCompleted();
        news = tally->news();
    }
    rt::TextLabel* label = text.get();
    if (!label)
        return;
    label->text = Text(news, levelName);
    label->object().SetActive(!label->text.empty());
}

} // namespace game
