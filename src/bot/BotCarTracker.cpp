#include "bot/BotCarTracker.h"

#include <cmath>

namespace {
// How far a car may be from where its last speed would have carried it: a fast car that slows
// behind another, or a lane changer that starts its diagonal, drifts a little.
constexpr float kPositionTolerance = 0.9f;
// A lane change moves a car one lane over, and the change itself is a little under a lane wide
// when it is first seen.
constexpr float kLaneTolerance = 1.2f;
// Weight of the newest measurement in the running speed.
constexpr float kSpeedSmoothing = 0.5f;
}  // namespace

bool BotCarTracker::SameCar(const BotCar& before, const BotCar& now, double seconds) {
    if ((before.lane <= 3) != (now.lane <= 3)) return false;  // no car crosses between the two ways
    if (before.kind != now.kind) return false;
    const float expected = before.x + before.measuredSpeed * static_cast<float>(seconds);
    return std::fabs(now.x - expected) < kPositionTolerance && std::fabs(now.z - before.z) < kLaneTolerance;
}

void BotCarTracker::Update(const std::vector<BotCar>& seen, double seconds, const NewCarHook& onNewCar) {
    next_.clear();
    std::size_t from = 0;
    for (const BotCar& now : seen) {
        std::size_t match = from;
        while (match < cars_.size() && !SameCar(cars_[match], now, seconds))
            ++match;
        BotCar car = now;
        if (match < cars_.size()) {
            const BotCar& before = cars_[match];
            from = match + 1;
            car.perceivedSpeedFactor = before.perceivedSpeedFactor;
            car.overlooked = before.overlooked;
            car.hasChanged = before.hasChanged || before.lane != now.lane;
            if (seconds > 1e-6) {
                const float speed = static_cast<float>((now.x - before.x) / seconds);
                car.measuredSpeed =
                    before.measured ? before.measuredSpeed + (speed - before.measuredSpeed) * kSpeedSmoothing
                                    : speed;
                car.measured = true;
            } else {
                car.measuredSpeed = before.measuredSpeed;
                car.measured = before.measured;
            }
        } else {
            car.measuredSpeed = now.reportedSpeed;
            car.measured = false;
            if (onNewCar) onNewCar(car);
        }
        if (car.nextLane != car.lane) car.hasChanged = true;
        next_.push_back(std::move(car));
    }
    cars_.swap(next_);
}
