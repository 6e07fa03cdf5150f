#pragma once
// Input's place in the frame: a host module that starts each host with no keys or
// pointers held and ends every frame's edges after everything else has run. Input's
// event side creates it on first use, so a bare host gets it too.
#include "Runtime/Core/Host.h"

#include <limits>

namespace rt {

class InputModule final : public HostModule {
public:
    InputModule();
    ~InputModule() override;
    int order() const override { return std::numeric_limits<int>::max(); } // last in stage 8
    void EndFrame() override;

    // Makes sure the running host (if any) has the module.
    static void Ensure();
};

} // namespace rt
