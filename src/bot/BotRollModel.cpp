/*
 * Converts between angle and time for a roll that speeds up as it tips. The constructor tabulates
 * the integral of 1 / SpeedFactor once; Integral reads that table forwards and AngleOfIntegral
 * backwards. Durations are differences of table values scaled by the base speed, and angles
 * reached are sums looked up in reverse.
 */
#include "bot/BotRollModel.h"

#include <algorithm>
#include <cmath>

BotRollModel::BotRollModel() {
    // Simpson's rule on each step; the factor is smooth apart from its steep end, where the
    // steps are small enough.
    integral_[0] = 0.0f;
    double sum = 0.0;
    for (int i = 0; i < kSteps; ++i) {
        const double a = QuarterTurn * i / kSteps;
        const double b = QuarterTurn * (i + 1) / kSteps;
        const double step = 1.0 / kSteps;
        sum +=
            step / 6.0 *
            (1.0 / SpeedFactor(static_cast<float>(a)) + 4.0 / SpeedFactor(static_cast<float>((a + b) / 2)) +
             1.0 / SpeedFactor(static_cast<float>(b)));
        integral_[i + 1] = static_cast<float>(sum);
    }
}

float BotRollModel::SpeedFactor(float angle) {
    const float t = std::clamp(angle / QuarterTurn, 0.0f, 1.0f);
    return 1.0f + (TipFactor - 1.0f) * (1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t)));
}

float BotRollModel::Integral(float angle) const {
    const float at = std::clamp(angle / QuarterTurn, 0.0f, 1.0f) * kSteps;
    // At 90 degrees `at` is 512; capping i at 511 makes f equal 1 and keeps the read of i + 1
    // inside the table.
    const int i = std::min(static_cast<int>(at), kSteps - 1);
    const float f = at - static_cast<float>(i);
    return integral_[i] + (integral_[i + 1] - integral_[i]) * f;
}

float BotRollModel::AngleOfIntegral(float value) const {
    if (value <= 0.0f) return 0.0f;
    if (value >= integral_[kSteps]) return QuarterTurn;
    // The table only rises, so the entry before the first one above `value` starts the step that
    // holds it. The two returns above keep i between 0 and 511.
    const auto it = std::upper_bound(integral_.begin(), integral_.end(), value);
    const int i = static_cast<int>(it - integral_.begin()) - 1;
    const float span = integral_[i + 1] - integral_[i];
    const float f = span > 0.0f ? (value - integral_[i]) / span : 0.0f;
    return QuarterTurn * (static_cast<float>(i) + f) / kSteps;
}

double BotRollModel::Seconds(float from, float to, float degreesPerSecond) const {
    return SecondsBetween(Integral(from), Integral(to), degreesPerSecond);
}

double BotRollModel::SecondsBetween(float fromIntegral, float toIntegral, float degreesPerSecond) {
    // A cube that does not turn never gets there, so the answer is a very long time instead of a
    // division by zero.
    if (degreesPerSecond <= 0.0f) return 1e9;
    return QuarterTurn / degreesPerSecond * (toIntegral - fromIntegral);
}

float BotRollModel::AngleAfter(float from, double seconds, float degreesPerSecond) const {
    return AngleAfterFrom(from, Integral(from), seconds, degreesPerSecond);
}

float BotRollModel::AngleAfterFrom(float from, float fromIntegral, double seconds,
                                   float degreesPerSecond) const {
    if (degreesPerSecond <= 0.0f || seconds <= 0.0) return from;
    return AngleOfIntegral(fromIntegral + static_cast<float>(seconds * degreesPerSecond / QuarterTurn));
}

BotRollModel::Pose BotRollModel::PoseFromZ(float z, int dir) {
    Pose pose;
    pose.dir = dir >= 0 ? 1 : -1;
    constexpr float kSnap = 1e-4f;
    // The snap absorbs float error at cell borders: rolling forward, z = 1.99999 counts as the
    // start of cell 2, not the end of cell 1.
    pose.cell =
        pose.dir > 0 ? static_cast<int>(std::floor(z + kSnap)) : static_cast<int>(std::ceil(z - kSnap));
    pose.cell = std::clamp(pose.cell, FirstCell, LastCell);
    const float along = std::clamp((z - static_cast<float>(pose.cell)) * pose.dir, 0.0f, 1.0f);
    // along = 0.5 + 0.5 (sin a - cos a) = 0.5 + sin(a - 45 deg) / sqrt 2
    const float s = std::clamp((2.0f * along - 1.0f) / std::sqrt(2.0f), -1.0f, 1.0f);
    // Halfway along gives s = 0 and so 45 degrees; along = 0 gives -45 + 45 = 0.
    pose.angle = std::clamp(45.0f + std::asin(s) * 57.29578f, 0.0f, QuarterTurn);
    return pose;
}

int BotRollModel::LaneOfCell(int cell) {
    const int lane = cell + 4;
    return lane >= 0 && lane <= 8 ? lane : -1;
}
