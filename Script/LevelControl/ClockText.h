#pragma once
// A level's clock as the panels show it: whole minutes and seconds, "03:41".
#include <string>

namespace game {

class ClockText final {
public:
    static std::string Of(float seconds);
};

} // namespace game
