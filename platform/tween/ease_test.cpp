/*
 * Checks the easing curves against values worked out by hand, then runs through every name to test
 * the ends of each curve and the name lookup.
 */
#include <gtest/gtest.h>

#include "platform/tween/ease.h"

namespace platform {
namespace {

TEST(Ease, CurvesAtSetPoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The inputs are picked for simple results: OutElastic at 0.1 is 2^-1 * sin(pi / 6) + 1 =
    // 1.25, and OutQuint at 0.5 is 1 - 0.5^5 = 0.96875.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutSine, 1.0f / 3.0f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        // Back dips below the start before it rises; Elastic overshoots the end.
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutElastic, 0.1f, 1.25f},
    };
    for (const Case& c : cases) {
        // A tolerance is needed here because the curves go through floating-point powers and
        // sines.
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << EnumNames<Ease>::names[static_cast<int>(c.ease)] << " at " << c.t;
    }
}

// Compares without tolerance, since the ends must be exact. Looping over the names also proves
// that each one maps back to its own index, which would fail if two names were equal.
TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (std::size_t i = 0; i < EnumNames<Ease>::names.size(); ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(Evaluate(ease, 0), 0.0f) << EnumNames<Ease>::names[i];
        EXPECT_EQ(Evaluate(ease, 1), 1.0f) << EnumNames<Ease>::names[i];
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f) << "past the end stays at the end";
        Ease byName;
        // An assertion that stops the test, because `byName` has no value when the lookup fails.
        ASSERT_TRUE(EaseByName(EnumNames<Ease>::names[i], byName));
        EXPECT_EQ(byName, ease);
    }
    Ease unknown = Ease::Linear;
    EXPECT_FALSE(EaseByName("OutQuadratic", unknown));
}

} // namespace
} // namespace platform
