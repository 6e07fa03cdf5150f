/*
 * Reads and writes single code points and sorts them into the classes that decide where a line may
 * break. Decode checks a sequence in stages: lead byte, remaining length, continuation bytes, then
 * the finished value. A failure at any stage consumes one byte, so the caller's walk resumes at
 * the very next one. The break classes are plain range tests and short lists, without any state.
 */
#include "Runtime/UI/Text/Utf8.h"

#include <algorithm>
#include <iterator>

namespace rt::utf8 {

CodePoint Decode(std::string_view text, std::size_t pos) {
    // Length 0 tells a walking loop to stop; adding it to the position would never advance.
    if (pos >= text.size())
        return {};
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    char32_t value = 0;
    // The smallest value that needs this many bytes. C0 80 decodes to 0, which is below 0x80, and
    // is therefore rejected as overlong.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        // Reached by a stray continuation byte (80 to BF) and by F8 to FF, which start no
        // sequence.
        return {kReplacement, 1};
    }
    if (pos + length > text.size())
        return {kReplacement, 1};
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80)
            return {kReplacement, 1};
        // Each continuation byte adds six bits: E4 B8 AD goes from 0x4 to 0x138 to 0x4E2D.
        value = (value << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are malformed too.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return {kReplacement, 1};
    return {value, length};
}

void Encode(char32_t c, std::string& out) {
    // Replaced before the length is chosen, so such values come out as the three bytes EF BF BD.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = kReplacement;
    const auto put = [&](unsigned v) { out.push_back(static_cast<char>(v)); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | (c >> 6)), put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // For example U+20AC becomes E2 82 AC: the top four bits, then six, then six.
        put(0xE0 | (c >> 12)), put(0x80 | ((c >> 6) & 0x3F)), put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | (c >> 18)), put(0x80 | ((c >> 12) & 0x3F)), put(0x80 | ((c >> 6) & 0x3F)),
            put(0x80 | (c & 0x3F));
    }
}

// The ranges include punctuation such as U+3002, so a character can be CJK here and still be
// barred from starting a line by kClosers.
bool IsCjk(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF)       // hangul jamo
           || (c >= 0x2E80 && c <= 0x303F)    // radicals, CJK symbols and punctuation
           || (c >= 0x3040 && c <= 0x33FF)    // kana, bopomofo, enclosed and compatibility
           || (c >= 0x3400 && c <= 0x4DBF)    // extension A
           || (c >= 0x4E00 && c <= 0x9FFF)    // unified ideographs
           || (c >= 0xA000 && c <= 0xA4CF)    // yi
           || (c >= 0xAC00 && c <= 0xD7AF)    // hangul syllables
           || (c >= 0xF900 && c <= 0xFAFF)    // compatibility ideographs
           || (c >= 0xFE30 && c <= 0xFE4F)    // compatibility forms
           || (c >= 0xFF00 && c <= 0xFFEF)    // half- and full-width forms
           || (c >= 0x20000 && c <= 0x3FFFF); // supplementary ideographs
}

namespace {

template <std::size_t N> bool Contains(const char32_t (&set)[N], char32_t c) {
    return std::find(std::begin(set), std::end(set), c) != std::end(set);
}

// Besides closing marks this holds U'ー' and U'々', which lengthen or repeat the character before
// them and so must stay with it.
constexpr char32_t kClosers[] = {U'!',  U')',  U',',  U'.',  U':',  U';',  U'?',  U']',  U'}',
                                 U'%',  U'、', U'。', U'，', U'．', U'：', U'；', U'！', U'？',
                                 U'）', U'］', U'｝', U'》', U'」', U'』', U'】', U'〉', U'〕',
                                 U'〗', U'’',  U'”',  U'…',  U'～', U'％', U'・', U'ー', U'々'};
// The straight quotes are in neither list, since the character alone does not tell whether it
// opens or closes.
constexpr char32_t kOpeners[] = {U'(',  U'[',  U'{',  U'（', U'［', U'｛', U'《', U'「',
                                 U'『', U'【', U'〈', U'〔', U'〖', U'‘',  U'“'};

} // namespace

bool IsNoBreakBefore(char32_t c) { return Contains(kClosers, c); }
bool IsNoBreakAfter(char32_t c) { return Contains(kOpeners, c); }

} // namespace rt::utf8
