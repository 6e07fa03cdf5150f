#include "Runtime/Core/ParseNumber.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace rt {

bool ParseFloatWhole(std::string_view text, double& out) {
    // strtod also takes what from_chars refuses: leading spaces, '+', hexadecimal.
    if (text.empty() || text.front() == '+' || text.find_first_of(" \t\n\r\f\vxX") != std::string_view::npos)
        return false;
    const std::string copy(text); // strtod wants its end
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE)
        return false;
    out = value;
    return true;
}

} // namespace rt
