#pragma once
// Message formatting for log lines and labels: composite patterns with numbered
// placeholders ("{0}", "{1:F2}", "{0:00}"), booleans as True/False, vectors as
// "(1.00, 2.00)" and enumerations by member name (through an ADL ToString(e)).
#include "Runtime/Core/Math.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace rt {

class FormatArg final {
public:
    enum class Kind { Int, Float, Double, Bool, Text, Vector2, Vector3 };

    FormatArg(bool v) : kind_(Kind::Bool), i_(v) {}
    template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>) FormatArg(I v)
        : kind_(Kind::Int), i_(static_cast<std::int64_t>(v)) {}
    FormatArg(float v) : kind_(Kind::Float), d_(v) {}
    FormatArg(double v) : kind_(Kind::Double), d_(v) {}
    FormatArg(const char* v) : kind_(Kind::Text), s_(v ? v : "") {}
    FormatArg(std::string_view v) : kind_(Kind::Text), s_(v) {}
    FormatArg(const std::string& v) : kind_(Kind::Text), s_(v) {}
    FormatArg(Vec2 v) : kind_(Kind::Vector2), v_(v.x, v.y, 0) {}
    FormatArg(Vec3 v) : kind_(Kind::Vector3), v_(v) {}
    template <class E>
    requires std::is_enum_v<E> FormatArg(E e) : kind_(Kind::Text), s_(ToString(e)) {}

    // Writes the argument with an optional format ("F2", "00", "D3").
    void AppendTo(std::string& out, std::string_view format) const;

private:
    Kind kind_;
    std::int64_t i_ = 0;
    double d_ = 0;
    std::string s_;
    Vec3 v_;
};

std::string FormatList(std::string_view pattern, std::initializer_list<FormatArg> args);

template <class... A> std::string Format(std::string_view pattern, const A&... args) {
    return FormatList(pattern, {FormatArg(args)...});
}

// Single-value helpers for code that builds texts piecewise.
std::string FixedDecimals(double value, int decimals);
std::string PlainNumber(float value);
inline const char* BoolText(bool v) { return v ? "True" : "False"; }
std::string VectorText(Vec2 v);
std::string VectorText(Vec3 v);

} // namespace rt
