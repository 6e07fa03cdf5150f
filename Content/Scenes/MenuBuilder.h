#pragma once
// The "Menu" scene: the title, play (the first level not yet completed), the
// level select, the settings panel and quit.
#include <string>

namespace rt {
class Scene;
}

namespace game {

class MenuBuilder final {
public:
    static void Build(rt::Scene& scene);
    // The level scene that play opens: the first one whose level is not completed,
    // else the first level.
    static std::string PlayTarget();
};

} // namespace game
