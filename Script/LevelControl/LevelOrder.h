#pragma once
// The order of the level scenes, for "next level".
#include <string>
#include <vector>

namespace game {

class LevelOrder final {
public:
    static const std::vector<std::string>& Levels();
    // The level after this one, or "" after the last.
    static std::string NextAfter(const std::string& scene);
};

} // namespace game
