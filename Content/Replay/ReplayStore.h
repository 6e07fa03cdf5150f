#pragma once
// Where the kept replays live: a folder of their own, "replays" beside the settings
// file (in the browser, in the same stored folder), one file a level. Nothing is sent
// anywhere.
#include "Content/Replay/ReplayCodec.h"

#include <string>

namespace game {

class ReplayStore final {
public:
    static constexpr const char* kFolder = "replays";

    // The folder, or empty while the settings live in memory only.
    static std::string Folder();
    static std::string PathFor(int levelNumber);
    // The kept replay of a level; a missing one reads as an error "none".
    static ReplayCodec::Result Read(int levelNumber);
    static bool Has(int levelNumber);
    // Written whole or not at all; false (with a warning) when it could not be.
    static bool Write(const Replay& replay);
    // Every kept replay goes (all saved data cleared).
    static void DeleteAll();
};

} // namespace game
