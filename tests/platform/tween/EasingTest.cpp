/*
 * Checks the easing curves against a second set of formulas, against hand-worked values and
 * against themselves at compile time. The reference functions share one signature, so a table can
 * pair each `Ease` with a function pointer, and the parameterised tests run every pair through the
 * same samples. Shake stands apart because it ends where it began, so it has its own test and one
 * row among the known values. The last test covers the text names, which must survive a trip
 * through `EaseName` and `ParseEase`.
 */
#include "platform/tween/Easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace rt {
namespace {

// Penner's originals, in their (time, begin, change, duration) form, written out again here so
// that a slip in Easing.h does not hide behind a copy of itself.
double RefLinear(double t, double b, double c, double d) {
    return c * t / d + b;
}
double RefInQuad(double t, double b, double c, double d) {
    t /= d;
    return c * t * t + b;
}
double RefOutQuad(double t, double b, double c, double d) {
    t /= d;
    return -c * t * (t - 2) + b;
}
// Time is rescaled to run from 0 to 2, so that each half of the curve spans one unit. At 0.25 it
// becomes 0.5 and gives 0.5 x 0.25 = 0.125; at 0.75 it becomes 1.5, then 0.5 after the decrement,
// and gives 0.875.
double RefInOutQuad(double t, double b, double c, double d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t + b;
    --t;
    return -c / 2 * (t * (t - 2) - 1) + b;
}
double RefInCubic(double t, double b, double c, double d) {
    t /= d;
    return c * t * t * t + b;
}
double RefOutCubic(double t, double b, double c, double d) {
    t = t / d - 1;
    return c * (t * t * t + 1) + b;
}
double RefOutQuart(double t, double b, double c, double d) {
    t = t / d - 1;
    return -c * (t * t * t * t - 1) + b;
}
double RefInCirc(double t, double b, double c, double d) {
    t /= d;
    return -c * (std::sqrt(1 - t * t) - 1) + b;
}
// The bracket is negative while t is below s / (s + 1), about 0.63, which makes the curve dip
// under its start first. At 0.5 it gives 0.25 x (1.35079 - 1.70158) = -0.0876975.
double RefInBack(double t, double b, double c, double d) {
    const double s = 1.70158;
    t /= d;
    return c * t * t * ((s + 1) * t - s) + b;
}
double RefOutBack(double t, double b, double c, double d) {
    const double s = 1.70158;
    t = t / d - 1;
    return c * (t * t * ((s + 1) * t + s) + 1) + b;
}
double RefInOutBack(double t, double b, double c, double d) {
    // The overshoot is 1.525 times that of the one-sided curves. At a quarter of the way t becomes
    // 0.5, and the result is 0.125 x (1.79745 - 2.59491) = -0.0996818.
    const double s = 1.70158 * 1.525;
    t /= d / 2;
    if (t < 1) return c / 2 * (t * t * ((s + 1) * t - s)) + b;
    t -= 2;
    return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b;
}
double RefOutElastic(double t, double b, double c, double d) {
    if (t == 0) return b;
    // The division happens inside the condition, so from here on t is a fraction of the duration.
    // Without this early return the curve would end near 1.0005, because the decaying sine is not
    // yet zero at t = 1.
    if ((t /= d) == 1) return b + c;
    const double p = d * 0.3;
    const double a = c;
    // A quarter period of phase puts the first crossing of the target at t = s. With a duration of
    // 1 that is 0.3 / 4 = 0.075, one of the known values below.
    const double s = p / 4;
    return a * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * M_PI) / p) + c + b;
}

struct CurveCase {
    Ease ease;
    double (*reference)(double, double, double, double);
};

class EasingCurveTest : public ::testing::TestWithParam<CurveCase> {};

// Takes 21 samples, both ends included. Begin 0, change 1 and duration 1 bring the reference
// formulas to the same 0 to 1 scale as `Evaluate`. The tolerance leaves room for float against
// double; the two ends are then compared without any.
TEST_P(EasingCurveTest, MatchesPennerAcrossTheRange) {
    const CurveCase& c = GetParam();
    for (int i = 0; i <= 20; ++i) {
        const float t = static_cast<float>(i) / 20.0f;
        EXPECT_NEAR(Evaluate(c.ease, t), c.reference(t, 0.0, 1.0, 1.0), 2e-6)
            << EaseName(c.ease) << " at t=" << t;
    }
    // Exact ends: a tween's first and last frame land on its start and target.
    EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
}

// The circular curve shows why clamping matters: at 1.5 its square root would be taken of 1 -
// 2.25, a negative number.
TEST_P(EasingCurveTest, ClampsProgressOutsideZeroToOne) {
    // A caller that overshoots (the roll angle a frame past 90 degrees) gets the end, not a NaN.
    const Ease ease = GetParam().ease;
    EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f);
}

// A curve listed here has to start at exactly 0 and finish at exactly 1, which is why Shake is
// left out. The test name comes from `EaseName`, so each name must also be usable as part of a
// test name.
INSTANTIATE_TEST_SUITE_P(
    Penner, EasingCurveTest,
    ::testing::Values(CurveCase{Ease::Linear, RefLinear}, CurveCase{Ease::InQuad, RefInQuad},
                      CurveCase{Ease::OutQuad, RefOutQuad}, CurveCase{Ease::InOutQuad, RefInOutQuad},
                      CurveCase{Ease::InCubic, RefInCubic}, CurveCase{Ease::OutCubic, RefOutCubic},
                      CurveCase{Ease::OutQuart, RefOutQuart}, CurveCase{Ease::InCirc, RefInCirc},
                      CurveCase{Ease::InBack, RefInBack}, CurveCase{Ease::OutBack, RefOutBack},
                      CurveCase{Ease::InOutBack, RefInOutBack}, CurveCase{Ease::OutElastic, RefOutElastic}),
    [](const auto& info) { return std::string(EaseName(info.param.ease)); });

TEST(EasingTest, KnownValues) {
    struct Known {
        Ease ease;
        float t;
        float value;
    };
    const Known known[] = {
        {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::OutQuart, 0.5f, 0.9375f},     {Ease::InCirc, 0.5f, 0.1339746f},
        {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},       {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::OutElastic, 0.075f, 1.0f},
        {Ease::Shake, 0.5f, 0.0f},
    };
    for (const Known& k : known)
        EXPECT_NEAR(Evaluate(k.ease, k.t), k.value, 2e-6) << EaseName(k.ease) << " at t=" << k.t;
    // The death slow-down: playSpeed from 1 to 0 over 2 s reads 0.75 after 1 s.
    EXPECT_NEAR(EaseBetween(Ease::InQuad, 1.0f, 0.0f, 0.5f), 0.75f, 1e-6);
}

TEST(EasingTest, ShakeSwingsBothWaysAndComesBackToRest) {
    EXPECT_EQ(EaseShake(0.0f), 0.0f);
    EXPECT_EQ(EaseShake(1.0f), 0.0f);
    float highest = 0.0f;
    float lowest = 0.0f;
    // A sweep of 1001 samples finds the extremes without relying on where in the range they fall.
    for (int i = 0; i <= 1000; ++i) {
        const float v = EaseShake(static_cast<float>(i) / 1000.0f);
        highest = std::max(highest, v);
        lowest = std::min(lowest, v);
    }
    EXPECT_GT(highest, 0.8f);  // the first swing goes most of the way to the target
    EXPECT_LT(highest, 1.0f);
    EXPECT_LT(lowest, -0.5f);  // and then past the start the other way
    // Damped: each swing towards the target is smaller than the one before.
    EXPECT_GT(EaseShake(1.0f / 12.0f), EaseShake(5.0f / 12.0f));
    // The three sample points lie a third of the range apart, one for each swing towards the
    // target, so together the two comparisons show the heights falling.
    EXPECT_GT(EaseShake(5.0f / 12.0f), EaseShake(9.0f / 12.0f));
}

TEST(EasingTest, CompileTimeCurvesAgreeWithRunTime) {
    // The series behind the constexpr square root, sine and power of two.
    constexpr float circ = EaseInCirc(0.7f);
    constexpr float elastic = EaseOutElastic(0.37f);
    constexpr float shake = EaseShake(0.61f);
    static_assert(EaseOutBack(1.0f) == 1.0f && EaseInOutBack(0.0f) == 0.0f);
    // Reading a volatile keeps the compiler from folding the calls below, so they really run,
    // while the constexpr variables above can only be filled at compile time.
    volatile float t1 = 0.7f, t2 = 0.37f, t3 = 0.61f;
    EXPECT_NEAR(circ, EaseInCirc(t1), 1e-6);
    EXPECT_NEAR(elastic, EaseOutElastic(t2), 1e-6);
    EXPECT_NEAR(shake, EaseShake(t3), 1e-6);
}

TEST(EasingTest, NamesRoundTripAndUnknownNamesAreRefused) {
    // Walks the enum by number, which needs the enumerators to run from 0 without gaps and `Count`
    // to stay last. A new curve is covered as soon as it sits before `Count`.
    for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
        const Ease ease = static_cast<Ease>(i);
        // Starts as a value no curve has, so a parse that reports success without writing its
        // result is caught.
        Ease parsed = Ease::Count;
        ASSERT_TRUE(ParseEase(EaseName(ease), parsed)) << EaseName(ease);
        EXPECT_EQ(parsed, ease);
    }
    Ease ease = Ease::OutBack;
    // Covers an unknown curve, wrong capitals at the start and in the middle, a trailing space and
    // the enumerator's own spelling. Matching is exact, with no trimming and no folding of case.
    for (const char* bad : {"", "easeOutBounce", "EaseOutBack", "easeoutback", "easeOutBack ", "Linear"}) {
        EXPECT_FALSE(ParseEase(bad, ease)) << '"' << bad << '"';
        EXPECT_EQ(ease, Ease::OutBack) << "a refused name must leave the value alone";
    }
    Ease linear = Ease::Shake;
    EXPECT_TRUE(ParseEase("linear", linear));
    EXPECT_EQ(linear, Ease::Linear);
}

}  // namespace
}  // namespace rt
