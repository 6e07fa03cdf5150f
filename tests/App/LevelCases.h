#pragma once
// Every level played for a while, as a table for the scenario tests that compare
// two ways of running the same game.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace apptest {

struct LevelCase {
    const char* scene;
    float seconds;
};
inline void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.scene; }

// Each level for a minute.
inline auto EveryLevel() {
    return ::testing::Values(LevelCase{"1-1", 60}, LevelCase{"1-2", 60}, LevelCase{"1-3", 60},
                             LevelCase{"1-3-Fish Belly", 60});
}

// "Level_1_3_Fish_Belly": a test name may hold neither '-' nor ' '.
inline std::string LevelCaseName(const ::testing::TestParamInfo<LevelCase>& info) {
    std::string name = info.param.scene;
    for (char& ch : name)
        if (ch == '-' || ch == ' ')
            ch = '_';
    return "Level_" + name;
}

} // namespace apptest
