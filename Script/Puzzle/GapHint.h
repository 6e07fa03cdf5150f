#pragma once
// Shows a faint picture of the piece a gap wants inside the hole, so that pieces
// cut from similar water can still be told apart. Sits beside a Gap and reads the
// box the puzzle paired it with once both exist.
#include "Runtime/Core/Component.h"

namespace game {

class GapHint final : public rt::Component {
protected:
    void OnStart() override;
    void EveryFrame() override;

private:
    bool TryShow();
    bool shown = false;
};

} // namespace game
