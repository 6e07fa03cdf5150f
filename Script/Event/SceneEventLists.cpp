/*
 * Keeps one table of event lists by scene name; setting a name again replaces its lists, and an
 * unlisted name finds null.
 */
#include "Script/Event/SceneEventLists.h"

namespace game {

EventListsByScene& EventListsByScene::Instance() {
    static EventListsByScene table;
    return table;
}

void EventListsByScene::Set(const std::string& sceneName, SceneEventLists lists) {
    lists_[sceneName] = std::move(lists);
}

const SceneEventLists* EventListsByScene::Find(const std::string& sceneName) const {
    auto it = lists_.find(sceneName);
    return it == lists_.end() ? nullptr : &it->second;
}

} // namespace game
