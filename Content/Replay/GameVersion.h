#pragma once
// Which build of the game this is, as a replay names it: a kept run plays back the
// same only on the build that recorded it.
#include <string>

namespace game {

class GameVersion final {
public:
    // The game's version and the source revision it was built from ("-dirty" with
    // uncommitted changes).
    static const std::string& Fingerprint();
};

} // namespace game
