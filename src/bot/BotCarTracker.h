#pragma once
// Follows the cars from one look at the road to the next. The driver lists the cars on the road
// oldest first and gives them no names; a car only ever joins at the end of the list and leaves
// from anywhere in it, so the list of one look is matched to the last one in order, each car to
// the first unmatched car that could have driven to where it is now. A matched car keeps what
// the bot has learnt of it (its measured speed, its lane change, the bot's misjudgement of it).
#include <functional>
#include <vector>

#include "bot/BotCar.h"

class BotCarTracker {
public:
    // Called for each car seen for the first time, to draw how the bot perceives it.
    using NewCarHook = std::function<void(BotCar&)>;

    // `seen` holds this look's cars (lane, nextLane, x, z, reportedSpeed, changesLane, kind set);
    // `seconds` is the game time since the last look.
    void Update(const std::vector<BotCar>& seen, double seconds, const NewCarHook& onNewCar);
    void Clear() { cars_.clear(); }
    const std::vector<BotCar>& Cars() const { return cars_; }

    // Whether `now` can be `before`, `seconds` later.
    static bool SameCar(const BotCar& before, const BotCar& now, double seconds);

private:
    std::vector<BotCar> cars_;
    std::vector<BotCar> next_;
};
