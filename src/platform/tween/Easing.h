#pragma once
// Easing curves: pure functions from progress t in [0, 1] to an eased fraction, 0 at t = 0 and 1
// at t = 1 (the back and elastic curves overshoot in between; the shake returns to 0). They follow
// Robert Penner's formulas with begin 0, change 1 and duration 1. Progress outside [0, 1] is
// clamped, so a caller that overshoots by a frame gets the end value and never a NaN.
//
// Every function is constexpr: at compile time the square root, sine and power of two come from
// the small series below, at run time from the C library.
#include <cmath>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace rt {

// Names data files use: "linear", "easeInQuad", ... "easeShake" (see ParseEase).
enum class Ease : uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    OutQuart,
    InCirc,
    InBack,
    OutBack,
    InOutBack,
    OutElastic,
    Shake,
    Count
};

namespace easing_math {

inline constexpr double kPi = 3.14159265358979323846;

constexpr float Clamp01(float t) {
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}

constexpr float Sqrt(float x) {
    if (!std::is_constant_evaluated()) return std::sqrt(x);
    if (x <= 0.0f) return 0.0f;
    double guess = x > 1.0f ? static_cast<double>(x) : 1.0;
    for (int i = 0; i < 40; ++i)
        guess = 0.5 * (guess + static_cast<double>(x) / guess);
    return static_cast<float>(guess);
}

constexpr float Sin(float x) {
    if (!std::is_constant_evaluated()) return std::sin(x);
    double r = static_cast<double>(x);
    const double turns = r / (2.0 * kPi);
    const double whole = static_cast<double>(static_cast<long long>(turns + (turns < 0.0 ? -0.5 : 0.5)));
    r -= whole * 2.0 * kPi;  // now in [-pi, pi]
    double term = r;
    double sum = r;
    for (int n = 1; n < 14; ++n) {
        term *= -r * r / static_cast<double>((2 * n) * (2 * n + 1));
        sum += term;
    }
    return static_cast<float>(sum);
}

constexpr float Exp2(float x) {
    if (!std::is_constant_evaluated()) return std::exp2(x);
    double whole = static_cast<double>(static_cast<long long>(x));
    if (whole > static_cast<double>(x)) whole -= 1.0;                                   // floor
    const double fraction = (static_cast<double>(x) - whole) * 0.69314718055994530942;  // ln 2
    double term = 1.0;
    double sum = 1.0;
    for (int n = 1; n < 24; ++n) {
        term *= fraction / static_cast<double>(n);
        sum += term;
    }
    for (long long i = 0; i < static_cast<long long>(whole); ++i)
        sum *= 2.0;
    for (long long i = 0; i > static_cast<long long>(whole); --i)
        sum *= 0.5;
    return static_cast<float>(sum);
}

// Overshoot of the back curves (about 10 %), as in Penner's originals.
inline constexpr float kBackOvershoot = 1.70158f;
inline constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
// Period of the elastic curve, in units of the duration.
inline constexpr float kElasticPeriod = 0.3f;
// Full swings of the shake.
inline constexpr float kShakeSwings = 3.0f;

}  // namespace easing_math

constexpr float EaseLinear(float t) {
    return easing_math::Clamp01(t);
}

constexpr float EaseInQuad(float t) {
    t = easing_math::Clamp01(t);
    return t * t;
}

constexpr float EaseOutQuad(float t) {
    t = easing_math::Clamp01(t);
    return t * (2.0f - t);
}

constexpr float EaseInOutQuad(float t) {
    t = easing_math::Clamp01(t);
    return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
}

constexpr float EaseInCubic(float t) {
    t = easing_math::Clamp01(t);
    return t * t * t;
}

constexpr float EaseOutCubic(float t) {
    const float u = easing_math::Clamp01(t) - 1.0f;
    return u * u * u + 1.0f;
}

constexpr float EaseOutQuart(float t) {
    const float u = easing_math::Clamp01(t) - 1.0f;
    return 1.0f - u * u * u * u;
}

constexpr float EaseInCirc(float t) {
    t = easing_math::Clamp01(t);
    return 1.0f - easing_math::Sqrt(1.0f - t * t);
}

constexpr float EaseInBack(float t) {
    constexpr float s = easing_math::kBackOvershoot;
    t = easing_math::Clamp01(t);
    return t * t * ((s + 1.0f) * t - s);
}

constexpr float EaseOutBack(float t) {
    constexpr float s = easing_math::kBackOvershoot;
    const float u = easing_math::Clamp01(t) - 1.0f;
    return u * u * ((s + 1.0f) * u + s) + 1.0f;
}

constexpr float EaseInOutBack(float t) {
    constexpr float s = easing_math::kBackInOutOvershoot;
    float u = easing_math::Clamp01(t) * 2.0f;
    if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
    u -= 2.0f;
    return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
}

constexpr float EaseOutElastic(float t) {
    constexpr float p = easing_math::kElasticPeriod;
    t = easing_math::Clamp01(t);
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    const float phase = (t - p / 4.0f) * static_cast<float>(2.0 * easing_math::kPi) / p;
    return easing_math::Exp2(-10.0f * t) * easing_math::Sin(phase) + 1.0f;
}

// A damped shake: swings to the target side and past the start the other way, a little less each
// time, and comes to rest where it began (0 at both ends). A shake tween thus starts and ends at
// its start value and "to" sets the size and direction of the first swing.
constexpr float EaseShake(float t) {
    t = easing_math::Clamp01(t);
    if (t == 1.0f) return 0.0f;
    return (1.0f - t) *
           easing_math::Sin(static_cast<float>(2.0 * easing_math::kPi) * easing_math::kShakeSwings * t);
}

constexpr float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return EaseLinear(t);
        case Ease::InQuad:
            return EaseInQuad(t);
        case Ease::OutQuad:
            return EaseOutQuad(t);
        case Ease::InOutQuad:
            return EaseInOutQuad(t);
        case Ease::InCubic:
            return EaseInCubic(t);
        case Ease::OutCubic:
            return EaseOutCubic(t);
        case Ease::OutQuart:
            return EaseOutQuart(t);
        case Ease::InCirc:
            return EaseInCirc(t);
        case Ease::InBack:
            return EaseInBack(t);
        case Ease::OutBack:
            return EaseOutBack(t);
        case Ease::InOutBack:
            return EaseInOutBack(t);
        case Ease::OutElastic:
            return EaseOutElastic(t);
        case Ease::Shake:
            return EaseShake(t);
        case Ease::Count:
            break;
    }
    return EaseLinear(t);
}

// start + (end - start) x curve(t): the form the game writes as easeInCirc(start, end, t).
constexpr float EaseBetween(Ease ease, float start, float end, float t) {
    return start + (end - start) * Evaluate(ease, t);
}

// The name a data file uses for each curve.
constexpr std::string_view EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear:
            return "linear";
        case Ease::InQuad:
            return "easeInQuad";
        case Ease::OutQuad:
            return "easeOutQuad";
        case Ease::InOutQuad:
            return "easeInOutQuad";
        case Ease::InCubic:
            return "easeInCubic";
        case Ease::OutCubic:
            return "easeOutCubic";
        case Ease::OutQuart:
            return "easeOutQuart";
        case Ease::InCirc:
            return "easeInCirc";
        case Ease::InBack:
            return "easeInBack";
        case Ease::OutBack:
            return "easeOutBack";
        case Ease::InOutBack:
            return "easeInOutBack";
        case Ease::OutElastic:
            return "easeOutElastic";
        case Ease::Shake:
            return "easeShake";
        case Ease::Count:
            break;
    }
    return {};
}

// Reads a curve name exactly as EaseName writes it. An unknown name returns false and leaves
// `ease` as it was, so the caller can report the name and keep its default.
constexpr bool ParseEase(std::string_view name, Ease& ease) {
    for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
        const Ease candidate = static_cast<Ease>(i);
        if (EaseName(candidate) == name) {
            ease = candidate;
            return true;
        }
    }
    return false;
}

}  // namespace rt
