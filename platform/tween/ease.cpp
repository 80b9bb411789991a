/*
 * Computes easing curves and looks them up by name. Evaluate settles both ends itself and hands
 * only progress strictly between 0 and 1 to Curve, which works in double precision. Curve may
 * therefore use formulas that miss 0 or 1 slightly at the ends.
 */
#include "platform/tween/ease.h"

#include <cmath>
#include <numbers>

namespace platform {

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;
constexpr double kBackInOut = kBack * 1.525;

// Four parabolas of equal steepness, each shifted to its own lowest point and raised. They meet at
// height 1, as 7.5625 is 2.75 squared. At t = 0.5 the second applies: t becomes about -0.04545,
// and 0.015625 + 0.75 gives 0.765625.
double OutBounce(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// In, out and in-out forms of a power curve.
double InPow(double t, int p) { return std::pow(t, p); }
double OutPow(double t, int p) { return 1 - std::pow(1 - t, p); }
double InOutPow(double t, int p) { return t < 0.5 ? std::pow(2, p - 1) * std::pow(t, p) : 1 - std::pow(-2 * t + 2, p) / 2; }

double Curve(Ease ease, double t) {
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return InPow(t, 2);
    case Ease::OutQuad: return OutPow(t, 2);
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: return OutPow(t, 3);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOutPow(t, 4);
    case Ease::InQuint: return InPow(t, 5);
    case Ease::OutQuint: return OutPow(t, 5);
    case Ease::InOutQuint: return InOutPow(t, 5);
    // At t = 0 this would be 2^-10, not 0, so the exact start depends on the check in Evaluate.
    case Ease::InExpo: return std::pow(2, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2, -10 * t);
    case Ease::InOutExpo: return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
    case Ease::InElastic: return -std::pow(2, 10 * t - 10) * std::sin((10 * t - 10.75) * (2 * kPi / 3));
    case Ease::OutElastic: return std::pow(2, -10 * t) * std::sin((10 * t - 0.75) * (2 * kPi / 3)) + 1;
    case Ease::InOutElastic: {
        const double s = std::sin((20 * t - 11.125) * (2 * kPi / 4.5));
        return t < 0.5 ? -(std::pow(2, 20 * t - 10) * s) / 2 : std::pow(2, -20 * t + 10) * s / 2 + 1;
    }
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: return 1 + (kBack + 1) * std::pow(t - 1, 3) + kBack * std::pow(t - 1, 2);
    case Ease::InOutBack:
        return t < 0.5 ? std::pow(2 * t, 2) * ((kBackInOut + 1) * 2 * t - kBackInOut) / 2
                       : (std::pow(2 * t - 2, 2) * ((kBackInOut + 1) * (2 * t - 2) + kBackInOut) + 2) / 2;
    // An "in" bounce is the "out" bounce run backwards and upside down; the in-out form below
    // squeezes one of each into half the time.
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only for a value outside the enumerators, which then acts as linear.
    return t;
}
} // namespace

float Evaluate(Ease ease, float t) {
    // Written as a negation so that NaN, for which every comparison is false, also gives 0.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return static_cast<float>(Curve(ease, t));
}

bool EaseByName(std::string_view name, Ease& ease) {
    const auto& names = EnumNames<Ease>::names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            // The index is the enum value, so the names must stay in the same order as the
            // enumerators. On a miss, `ease` is left untouched.
            ease = static_cast<Ease>(i);
            return true;
        }
    }
    return false;
}

} // namespace platform
