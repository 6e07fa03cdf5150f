#pragma once
// A game scene's event lists, which the HUD's schedule takes on every load of the
// scene: the content fills the table next to the level plans, and a scene it does
// not list gets the schedule's default lists (UIManager::ConfigureEventsForScene).
#include "Script/Shared/GameEventType.h"

#include <map>
#include <string>
#include <vector>

namespace game {

struct SceneEventLists {
    std::vector<GameEventType> sequence{}; // played once, in order
    std::vector<GameEventType> pool{};     // drawn at random after the sequence
    std::string log{};                     // the line written when a scene takes them
};

// Program-wide, like the scene registry: by exact scene name.
class EventListsByScene final {
public:
    static EventListsByScene& Instance();

    void Set(const std::string& sceneName, SceneEventLists lists);
    // The scene's lists, or null when the content gives it none.
    const SceneEventLists* Find(const std::string& sceneName) const;
    void Clear() { lists_.clear(); }

private:
    std::map<std::string, SceneEventLists> lists_;
};

} // namespace game
