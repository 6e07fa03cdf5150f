/*
 * Splits text into lines, given as byte ranges into the original, first at newlines and then, when
 * wrapping, inside each paragraph. ParagraphBreaker gathers the places where a line may end, then
 * repeatedly takes the furthest one that fits, cutting inside a word when not even the nearest
 * does. Widths come from the caller's measure function, and binary searches keep the number of
 * calls to it low.
 */
#include "Runtime/UI/Text/LineBreaker.h"

#include "Runtime/UI/Text/Utf8.h"

#include <cmath>

namespace rt {

namespace {

bool IsSpaceByte(char c) { return c == ' ' || c == '\t'; }

// A place where a line may end: the line holds [start, lineEnd) and the next one
// begins at `next` (past the spaces that were the break).
struct Candidate {
    std::size_t lineEnd;
    std::size_t next;
};

class ParagraphBreaker final {
public:
    ParagraphBreaker(std::string_view text, float maxWidth, const LineBreaker::Measure& measure,
                     std::vector<LineSpan>& out)
        : text_(text), maxWidth_(maxWidth), measure_(measure), out_(out) {}

    void Break(std::size_t begin, std::size_t end) {
        const std::size_t linesBefore = out_.size();
        CollectCandidates(begin, end);
        std::size_t start = begin;
        std::size_t first = 0;
        while (true) {
            // Skips break places at or behind the start, which would make empty lines. Spaces that
            // open a paragraph are such a place, so they stay in its first line as indentation.
            while (first < candidates_.size() && candidates_[first].lineEnd <= start)
                ++first;
            if (first == candidates_.size())
                break;
            const std::size_t best = LastFitting(start, first);
            if (best == kNone) {
                // first stays put, because the rest of the word may now fit, even together with
                // words after it.
                start = CutWord(start, candidates_[first].lineEnd);
                continue;
            }
            out_.push_back({start, candidates_[best].lineEnd});
            // Continues past the spaces at the break, so they belong to neither line.
            start = candidates_[best].next;
            first = best + 1;
        }
        if (out_.size() == linesBefore)
            out_.push_back({begin, begin}); // empty or blank paragraph: still one line
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    bool Fits(std::size_t from, std::size_t to) const {
        return measure_(text_.substr(from, to - from)) <= maxWidth_;
    }

    void CollectCandidates(std::size_t begin, std::size_t end) {
        candidates_.clear();
        std::size_t pos = begin;
        char32_t previous = 0;
        bool havePrevious = false;
        while (pos < end) {
            const utf8::CodePoint cp = utf8::Decode(text_, pos);
            if (utf8::IsSpace(cp.value)) {
                std::size_t runEnd = pos;
                while (runEnd < end && IsSpaceByte(text_[runEnd]))
                    ++runEnd;
                // In "ab  cd" the spaces give {2, 4}: the line ends at 2 and the next begins at 4.
                // A run reaching the end is left to the final candidate.
                if (runEnd < end)
                    candidates_.push_back({pos, runEnd});
                pos = runEnd;
                // The spaces already offer a break, so the character after them must not add
                // another.
                havePrevious = false;
                continue;
            }
            // Text may break beside a CJK character without a space, unless either neighbour
            // forbids it. Nothing is dropped, so both offsets are equal.
            if (havePrevious && (utf8::IsCjk(previous) || utf8::IsCjk(cp.value)) &&
                !utf8::IsNoBreakBefore(cp.value) && !utf8::IsNoBreakAfter(previous))
                candidates_.push_back({pos, pos});
            previous = cp.value;
            havePrevious = true;
            pos += cp.length;
        }
        std::size_t trimmed = end;
        while (trimmed > begin && IsSpaceByte(text_[trimmed - 1]))
            --trimmed;
        // The paragraph's end is added unconditionally, so the list is not empty when LastFitting
        // takes its last index. "ab " gives {2, 3}.
        candidates_.push_back({trimmed, end});
    }

    // The last candidate from `first` on whose line fits; widths grow with the
    // candidate, so a binary search needs few measurements.
    std::size_t LastFitting(std::size_t start, std::size_t first) const {
        std::size_t hi = candidates_.size() - 1;
        // Trying the whole remainder first settles a short paragraph with one measurement.
        if (Fits(start, candidates_[hi].lineEnd))
            return hi;
        if (!Fits(start, candidates_[first].lineEnd))
            return kNone;
        std::size_t lo = first; // fits; hi does not
        // The gap halves each round: from lo = 0 and hi = 8 it measures 4, then 2 or 6, then one
        // more.
        while (hi - lo > 1) {
            const std::size_t mid = lo + (hi - lo) / 2;
            (Fits(start, candidates_[mid].lineEnd) ? lo : hi) = mid;
        }
        return lo;
    }

    // A word wider than the line: as many code points as fit, at least one.
    std::size_t CutWord(std::size_t start, std::size_t wordEnd) {
        bounds_.clear();
        for (std::size_t pos = start; pos < wordEnd;) {
            pos += utf8::Decode(text_, pos).length;
            bounds_.push_back(pos);
        }
        // Called with a non-empty word that does not fit whole. With four code points of which two
        // fit, it tests three, then two, and ends at bounds_[1]. A lone code point is taken
        // unmeasured, so the caller always advances.
        std::size_t lo = 0, hi = bounds_.size(); // bounds_[lo] is taken; bounds_[hi] would not fit
        while (hi - lo > 1) {
            const std::size_t mid = lo + (hi - lo) / 2;
            (Fits(start, bounds_[mid]) ? lo : hi) = mid;
        }
        out_.push_back({start, bounds_[lo]});
        return bounds_[lo];
    }

    std::string_view text_;
    float maxWidth_;
    // Held by reference, like out_, so a breaker must not outlive the call that made it.
    const LineBreaker::Measure& measure_;
    std::vector<LineSpan>& out_;
    std::vector<Candidate> candidates_;
    std::vector<std::size_t> bounds_;
};

} // namespace

std::vector<LineSpan> LineBreaker::Break(std::string_view text, bool wrap, float maxWidth,
                                         const Measure& measure) {
    std::vector<LineSpan> lines;
    // Empty text has no lines, whereas a single newline gives two empty ones.
    if (text.empty())
        return lines;
    // With a NaN or infinite width there is no limit to wrap to, so only newlines split the text.
    const bool wraps = wrap && !std::isnan(maxWidth) && maxWidth != INFINITY;
    ParagraphBreaker breaker(text, maxWidth, measure, lines);
    std::size_t begin = 0;
    while (true) {
        const std::size_t newline = text.find('\n', begin);
        std::size_t end = newline == std::string_view::npos ? text.size() : newline;
        // Drops the carriage return of a CRLF ending so it is neither measured nor part of the
        // line.
        if (end > begin && text[end - 1] == '\r')
            --end;
        if (wraps) {
            breaker.Break(begin, end);
        } else {
            std::size_t trimmed = end;
            while (trimmed > begin && IsSpaceByte(text[trimmed - 1]))
                --trimmed;
            lines.push_back({begin, trimmed});
        }
        // Checked after adding the line, so text ending in a newline still gets a last, empty
        // line.
        if (newline == std::string_view::npos)
            break;
        begin = newline + 1;
    }
    return lines;
}

} // namespace rt
