/*
 * Turns values into text and fills numbered placeholders in message patterns. FormatList scans the
 * pattern and hands each valid placeholder to its argument's AppendTo, which picks the output by
 * kind and sends formatted numbers to AppendNumber. Fixed decimals, from "F" formats and zero
 * patterns alike, end in FixedDecimals, so they share one rounding rule. VectorText goes back
 * through FormatList to get the same default as a bare placeholder.
 */
#include "Runtime/Core/Format.h"

#include <fmt/format.h>

#include <cmath>

namespace rt {

namespace {

// Numeric formats: "F<n>"/"f<n>" fixed decimals, "D<n>" zero-padded integer,
// custom "0"/"00"/"0.00" patterns (minimum integer digits and fixed decimals).
void AppendNumber(std::string& out, double value, bool integral, std::string_view format) {
    // Only integers are written here: AppendTo deals with an empty format for floats and doubles
    // itself and gives vectors a default.
    if (format.empty()) {
        if (integral)
            out += fmt::format("{}", static_cast<std::int64_t>(value));
        return;
    }
    char head = format.front();
    if (head == 'F' || head == 'f') {
        // A bare "F" means two decimals.
        int decimals = format.size() > 1 ? std::atoi(std::string(format.substr(1)).c_str()) : 2;
        out += FixedDecimals(value, decimals);
        return;
    }
    if (head == 'D' || head == 'd') {
        int width = format.size() > 1 ? std::atoi(std::string(format.substr(1)).c_str()) : 0;
        // nearbyint follows the current rounding mode, by default half to even, so 2.5 under "D3"
        // gives "002", unlike the half-away rule of the fixed formats.
        auto n = static_cast<std::int64_t>(integral ? value : std::nearbyint(value));
        std::string digits = fmt::format("{}", n < 0 ? -n : n);
        if (static_cast<int>(digits.size()) < width)
            digits.insert(0, width - digits.size(), '0');
        // The sign is added after padding and does not count towards the width: -7 under "D3"
        // becomes "-007".
        out += (n < 0 ? "-" : "") + digits;
        return;
    }
    if (head == '0' || head == '#') {
        auto dot = format.find('.');
        std::string_view intPart = format.substr(0, dot);
        int minDigits = 0;
        // Only zeros count as required digits; a '#' adds none. With "00.0", 3.14159 needs two
        // integer digits and one decimal: "3.1" is padded to "03.1".
        for (char c : intPart)
            minDigits += c == '0';
        int decimals = 0;
        if (dot != std::string_view::npos)
            for (char c : format.substr(dot + 1))
                decimals += c == '0';
        std::string text = FixedDecimals(std::fabs(value), decimals);
        auto point = text.find('.');
        int have = static_cast<int>(point == std::string::npos ? text.size() : point);
        if (have < minDigits)
            text.insert(0, minDigits - have, '0');
        // The sign is dropped when the value rounds to zero. Under "0.0", -0.04 scales to 0.4 and
        // shows "0.0", while -0.06 scales to 0.6 and shows "-0.1".
        bool negative = value < 0 && std::fabs(value) * std::pow(10.0, decimals) >= 0.5;
        out += (negative ? "-" : "") + text;
        return;
    }
    // A format starting with any other character is ignored and the plain value is written.
    out += integral ? fmt::format("{}", static_cast<std::int64_t>(value)) : fmt::format("{}", value);
}

} // namespace

std::string FixedDecimals(double value, int decimals) {
    if (decimals < 0)
        decimals = 0;
    // Infinities and NaN have no decimal point to cut at, so they leave before the digit work.
    if (!std::isfinite(value))
        return fmt::format("{}", value);
    // Fixed formats round half away from zero on the exact decimal value, so
    // 2.25 shows as "2.3" (a plain printf would give "2.2").
    std::string digits = fmt::format("{:.{}f}", std::fabs(value), decimals + 30);
    // At least 30 decimals were printed, so the point is always found and cut, the index of the
    // first dropped digit, is in range. For 2.25 with one decimal, cut is 3 and the '5' there
    // rounds "2.2" up.
    auto point = digits.find('.');
    std::size_t cut = point + 1 + static_cast<std::size_t>(decimals);
    bool up = digits[cut] >= '5';
    digits.resize(decimals == 0 ? point : cut);
    if (up) {
        // Adds one to the last kept digit and carries left through nines, stepping over the point.
        // 9.96 with one decimal is cut to "9.9", turns into "0.0" with the carry left over, and
        // gets a leading 1: "10.0".
        int i = static_cast<int>(digits.size()) - 1;
        for (; i >= 0; --i) {
            if (digits[i] == '.')
                continue;
            if (digits[i] == '9') {
                digits[i] = '0';
                continue;
            }
            ++digits[i];
            break;
        }
        if (i < 0)
            digits.insert(0, 1, '1');
    }
    bool zero = digits.find_first_not_of("0.") == std::string::npos;
    // "-0.00" reads as a glitch; a value that rounds to zero shows unsigned.
    return (value < 0 && !zero ? "-" : "") + digits;
}

// Gives the shortest text that reads back as the same float, so 0.1f is "0.1".
std::string PlainNumber(float value) { return fmt::format("{}", value); }

std::string VectorText(Vec2 v) { return FormatList("{0}", {FormatArg(v)}); }

std::string VectorText(Vec3 v) { return FormatList("{0}", {FormatArg(v)}); }

void FormatArg::AppendTo(std::string& out, std::string_view format) const {
    switch (kind_) {
    case Kind::Bool:
        out += i_ ? "True" : "False";
        return;
    case Kind::Int:
        AppendNumber(out, static_cast<double>(i_), true, format);
        return;
    // The value was widened to double for storage; narrowing it again prints 0.1f as "0.1" instead
    // of the longer digits of its double form.
    case Kind::Float:
        if (format.empty())
            out += fmt::format("{}", static_cast<float>(d_));
        else
            AppendNumber(out, d_, false, format);
        return;
    case Kind::Double:
        if (format.empty())
            out += fmt::format("{}", d_);
        else
            AppendNumber(out, d_, false, format);
        return;
    case Kind::Text:
        out += s_;
        return;
    case Kind::Vector2:
    case Kind::Vector3: {
        // One format serves every coordinate, with two decimals as the default.
        std::string_view s = format.empty() ? std::string_view("F2") : format;
        out += '(';
        AppendNumber(out, v_.x, false, s);
        out += ", ";
        AppendNumber(out, v_.y, false, s);
        if (kind_ == Kind::Vector3) {
            out += ", ";
            AppendNumber(out, v_.z, false, s);
        }
        out += ')';
        return;
    }
    }
}

std::string FormatList(std::string_view pattern, std::initializer_list<FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    const FormatArg* list = args.begin();
    const std::size_t count = args.size();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        // Doubled braces are tested before placeholders, so "{{0}}" comes out as the literal
        // "{0}". A single '}' outside a placeholder is copied as it stands.
        if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        auto close = pattern.find('}', i);
        // An unclosed brace ends the scan, with the rest of the pattern copied unchanged.
        if (close == std::string_view::npos) {
            out += pattern.substr(i);
            break;
        }
        std::string_view inner = pattern.substr(i + 1, close - i - 1);
        // For "{1:F2}" the index text is "1" and the format "F2"; without a colon the whole inner
        // text is the index and the format stays empty.
        auto colon = inner.find(':');
        std::string_view indexText = inner.substr(0, colon);
        std::string_view format =
            colon == std::string_view::npos ? std::string_view() : inner.substr(colon + 1);
        std::size_t index = 0;
        bool valid = !indexText.empty();
        for (char d : indexText) {
            if (d < '0' || d > '9') {
                valid = false;
                break;
            }
            index = index * 10 + static_cast<std::size_t>(d - '0');
        }
        if (valid && index < count)
            list[index].AppendTo(out, format);
        else
            out += pattern.substr(i, close - i + 1); // left visible so a bad pattern is noticed
        // Resumes at the closing brace, which the loop's increment then steps past.
        i = close;
    }
    return out;
}

} // namespace rt
