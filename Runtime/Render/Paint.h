#pragma once
// The colour a shape is painted with at a point (pixel coordinates): a solid colour,
// a gradient or any pattern. One that depends on y alone (solid colours, vertical
// gradients) says so, and painters then work it out once a row instead of once a pixel.
#include "Runtime/Core/Math.h"

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

namespace rt {

class Paint final {
public:
    template <class F>
    requires(!std::same_as<std::decay_t<F>, Paint> && std::is_invocable_r_v<Color, F, float, float>)
        Paint(F at, bool sameAlongRows = false)
        : at_(std::move(at)), sameAlongRows_(sameAlongRows) {}

    Color operator()(float x, float y) const { return at_(x, y); }
    bool sameAlongRows() const { return sameAlongRows_; }

private:
    std::function<Color(float x, float y)> at_;
    bool sameAlongRows_;
};

} // namespace rt
