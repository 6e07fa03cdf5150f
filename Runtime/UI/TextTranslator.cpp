/*
 * Holds one program-wide translate function and a counter that rises with each Set, even when the
 * new function is empty; while no function is held, Translate hands back its input unchanged.
 */
#include "Runtime/UI/TextTranslator.h"

#include <utility>

namespace rt {

namespace {

struct State {
    TextTranslator::Function translate;
    std::uint32_t generation = 0;
};

State& Current() {
    static State state;
    return state;
}

} // namespace

void TextTranslator::Set(Function translate) {
    Current().translate = std::move(translate);
    ++Current().generation;
}

bool TextTranslator::IsSet() { return static_cast<bool>(Current().translate); }

std::uint32_t TextTranslator::generation() { return Current().generation; }

std::string TextTranslator::Translate(const std::string& text) {
    return IsSet() ? Current().translate(text) : text;
}

} // namespace rt
