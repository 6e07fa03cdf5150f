#include "Content/Replay/GameVersion.h"

// Written at every build (cmake/GameVersion.cmake); a build without it names itself "unknown".
#if __has_include("GameVersion.inc")
#include "GameVersion.inc"
#endif
#ifndef FISH_GAME_VERSION
#define FISH_GAME_VERSION "unknown"
#endif

namespace game {

const std::string& GameVersion::Fingerprint() {
    static const std::string fingerprint = FISH_GAME_VERSION;
    return fingerprint;
}

} // namespace game
