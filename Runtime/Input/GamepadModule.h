#pragma once
// The game controllers' place in the frame: each host starts with no pad state,
// and every frame's button edges end after everything else has run.
#include "Runtime/Core/Host.h"

#include <limits>

namespace rt {

class GamepadModule final : public HostModule {
public:
    GamepadModule();
    ~GamepadModule() override;
    int order() const override { return std::numeric_limits<int>::max() - 1; }
    void EndFrame() override;

    // Makes sure the running host (if any) has the module.
    static void Ensure();
};

} // namespace rt
