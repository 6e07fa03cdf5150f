#pragma once
// What labels show for their text. A label keeps the text the game wrote (tests and
// logs read that) and draws what the translator makes of it, so a language is a
// property of the display alone. Program-wide, like the font: set it before a host
// runs or at any moment after; each label asks again when its text or the
// translator changes, so a new translator shows from the next frame drawn.
#include <cstdint>
#include <functional>
#include <string>

namespace rt {

class TextTranslator final {
public:
    using Function = std::function<std::string(const std::string&)>;

    // An empty function shows every text as it is written.
    static void Set(Function translate);
    static bool IsSet();
    // Counts the changes, so a label knows when its shown text is out of date.
    static std::uint32_t generation();
    static std::string Translate(const std::string& text);
};

} // namespace rt
