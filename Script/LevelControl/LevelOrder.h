#pragma once
// The order of the numbered level scenes, for "next level" and "play". The
// content sets it from its level plans; the default is the game's three levels.
#include <string>
#include <vector>

namespace game {

class LevelOrder final {
public:
    static const std::vector<std::string>& Levels();
    static void SetLevels(std::vector<std::string> levels);
    // The level after this one, or "" after the last.
    static std::string NextAfter(const std::string& scene);

private:
    static std::vector<std::string>& list();
};

} // namespace game
