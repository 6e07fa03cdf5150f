#pragma once
// A whole word read as a number, or false: no sign '+', no spaces, nothing left over.
// Floats do not go through std::from_chars, which libc++ 14 (Emscripten's) lacks for them.
#include <charconv>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace rt {

bool ParseFloatWhole(std::string_view text, double& out);

template <class T> bool ParseWhole(std::string_view text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        double value = 0;
        if (!ParseFloatWhole(text, value))
            return false;
        out = static_cast<T>(value);
        return true;
    } else {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && end == text.data() + text.size();
    }
}

} // namespace rt
