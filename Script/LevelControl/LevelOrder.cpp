#include "Script/LevelControl/LevelOrder.h"

namespace game {

const std::vector<std::string>& LevelOrder::Levels() {
    static const std::vector<std::string> levels = {"1-1", "1-2", "1-3"};
    return levels;
}

std::string LevelOrder::NextAfter(const std::string& scene) {
    const auto& list = Levels();
    for (std::size_t i = 0; i + 1 < list.size(); ++i)
        if (list[i] == scene)
            return list[i + 1];
    return "";
}

} // namespace game
