#pragma once
// The forgiving mode on the level-select screen, where a level is picked: a
// switch in the top-right corner that reads "宽容模式: 开" or "宽容模式: 关".
#include <functional>
#include <string>

namespace rt {
class SceneObject;
}

namespace game {

class ForgivingToggleBuilder final {
public:
    // Returns what shows the stored choice again (after the saved data is cleared).
    static std::function<void()> Build(rt::SceneObject& canvas);
    static std::string Text(bool on);
};

} // namespace game
