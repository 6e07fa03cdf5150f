#pragma once
// A curve from time to value: ease-in-out between two keys (3s² − 2s³), held at
// the first key's value before it and at the last key's value after it.
#include <memory>

namespace rt {

class EaseCurve final {
public:
    EaseCurve() = default;
    EaseCurve(float ta, float ya, float tb, float yb) : ta_(ta), ya_(ya), tb_(tb), yb_(yb) {}
    static std::shared_ptr<EaseCurve> EaseInOut(float ta, float ya, float tb, float yb) {
        return std::make_shared<EaseCurve>(ta, ya, tb, yb);
    }

    float Evaluate(float t) const {
        if (t <= ta_ || tb_ <= ta_)
            return t <= ta_ ? ya_ : yb_;
        if (t >= tb_)
            return yb_;
        float s = (t - ta_) / (tb_ - ta_);
        return ya_ + (yb_ - ya_) * (3 * s * s - 2 * s * s * s);
    }

private:
    float ta_ = 0, ya_ = 0, tb_ = 1, yb_ = 1;
};

} // namespace rt
