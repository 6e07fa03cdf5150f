#pragma once
// Keeps the player's choice between pointer and keyboard steering (the M key) for
// the rest of the run, so a restart or the next level steers the same way, and
// names the mode on a label (the pause panel's) and, for a moment, over the fish
// when M changes it.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Handle.h"

#include <optional>
#include <string>

namespace rt {
class TextLabel;
}

namespace game {

class PlayerController;

class ControlModeKeeper final : public rt::Component {
public:
    rt::Ref<PlayerController> player;
    rt::Ref<rt::TextLabel> label;

    // The pointer/keyboard choice made in this run, if any (true: pointer).
    static std::optional<bool>& chosenPointer();
    static std::string Describe(const PlayerController& player);
    // The short name shown over the fish as M switches ("操作：键盘").
    static std::string Announcement(const PlayerController& player);

protected:
    void OnStart() override;
    void EveryFrame() override;

private:
    void Show();

    int seenToggles = 0;
};

} // namespace game
