#pragma once

#include <array>
#include <string_view>

namespace platform {

// Penner's easing curves, by the names designer data uses.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

// Tweens that name no ease use this one.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

template <class E>
struct EnumNames;
template <>
struct EnumNames<Ease> {
    static constexpr std::array<std::string_view, 31> names{
        "Linear",
        "InSine", "OutSine", "InOutSine",
        "InQuad", "OutQuad", "InOutQuad",
        "InCubic", "OutCubic", "InOutCubic",
        "InQuart", "OutQuart", "InOutQuart",
        "InQuint", "OutQuint", "InOutQuint",
        "InExpo", "OutExpo", "InOutExpo",
        "InCirc", "OutCirc", "InOutCirc",
        "InElastic", "OutElastic", "InOutElastic",
        "InBack", "OutBack", "InOutBack",
        "InBounce", "OutBounce", "InOutBounce",
    };
};

// The eased progress for linear progress t: exactly 0 at t <= 0 and exactly 1 at t >= 1, so
// that a finished tween lands on its end value; Back and Elastic overshoot in between.
float Evaluate(Ease ease, float t);

// False when no ease has that name.
bool EaseByName(std::string_view name, Ease& ease);

} // namespace platform
