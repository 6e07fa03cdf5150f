#include "Content/Replay/GameVersion.h"

#ifndef FISH_GAME_VERSION
#define FISH_GAME_VERSION "unknown"
#endif

namespace game {

const std::string& GameVersion::Fingerprint() {
    static const std::string fingerprint = FISH_GAME_VERSION;
    return fingerprint;
}

} // namespace game
