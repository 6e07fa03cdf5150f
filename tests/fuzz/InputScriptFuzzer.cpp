// Input scripts from any bytes. A script that parses must replay without fault
// and hold only commands in range; one that does not must say why in a short,
// printable message.
#include "Runtime/Input/Input.h"
#include "Runtime/Input/InputScript.h"
#include "Runtime/Input/Screen.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = rt::InputScript::Parse(text, error);
    if (!script) {
        if (error.empty() || error.size() > 400)
            std::abort();
        for (unsigned char c : error)
            if (c < 0x20 || c >= 0x7f)
                std::abort(); // raw bytes of the line would reach the terminal
        return 0;
    }
    long previous = 0;
    for (const auto& c : script->commands()) {
        if (c.frame < previous || c.frame < 1 || c.frame > rt::InputScript::kMaxFrame + 1)
            std::abort();
        if (!std::isfinite(c.position.x) || !std::isfinite(c.position.y))
            std::abort();
        previous = c.frame;
    }
    // Replay it, frame by frame wherever something happens.
    rt::Input::Reset();
    rt::Screen::SetSize(640, 360);
    for (const auto& c : script->commands()) {
        script->Apply(c.frame);
        rt::Input::EndFrame();
    }
    if (rt::Input::pointers().size() > script->commands().size() + 1)
        std::abort();
    return 0;
}
