#pragma once
// The bot's judgement: from where the cube is in its roll, its move state and stamina, and the
// cars it believes are on the road, which of run, walk and brake to hold now.
//
// It tries a few dozen short plans (an action for a quarter second, then another for a while,
// then walking or running to the end of a few seconds' horizon) and keeps the first action of
// the cheapest. A plan is rolled forward in time: each lane the cube will stand in, from the
// moment its corner first reaches the lane until its last corner leaves it, is held against the
// time each car in that lane will be at the crossing (x near 0, given the car's speed range).
// An overlap costs a great deal, a near miss a little, with the far future weighing less; stamina
// spent, and an emptied bar, cost too, and progress earns a little.
#include <array>
#include <vector>

#include "bot/BotCar.h"
#include "bot/BotRollModel.h"

enum class BotAction { Walk, Run, Brake };
enum class BotMoveState { Brake, Slow, Walk, Run };

const char* ToString(BotAction action);

struct BotCube {
    float z = -5.0f;
    int dir = 1;
    BotMoveState state = BotMoveState::Walk;
    float stamina = 100.0f;
};

// Roll speeds, degrees per second before the tipping speed-up.
struct BotRollRates {
    float run = 300.0f;
    float walk = 100.0f;
    float slow = 80.0f;
    float brake = 20.0f;
    float Of(BotMoveState state) const;
};

class BotPlanner {
public:
    struct Settings {
        float horizonSeconds = 4.5f;
        // Half the length of the longest car (the garbage trucks are the longest, up to 3), half
        // the cube's collider, and room to spare.
        float carHalfLength = 1.1f;
        float truckHalfLength = 1.5f;
        float cubeHalfSize = 0.4f;
        float carHalfWidth = 0.4f;
        float marginAlongRoad = 0.05f;
        float marginAcrossRoad = 0.0f;
        double marginSeconds = 0.03;
        // Stamina per second of running and of braking, and what the end of a crossing gives back.
        float runStaminaPerSecond = 50.0f;
        float brakeStaminaPerSecond = 20.0f;
        float staminaPerCrossing = 50.0f;
        float maxStamina = 100.0f;
        // A completed roll takes about one frame longer than the smooth roll would.
        double frameSeconds = 1.0 / 60.0;
    };

    BotPlanner();
    explicit BotPlanner(const Settings& settings);

    // `held` is what the fingers hold now; a new choice reaches them only `reactionSeconds`
    // later, so every plan starts with that much of `held`.
    // A stage's rules: plans with a forbidden move are never chosen.
    void SetAllowed(bool canRun, bool canBrake) {
        canRun_ = canRun;
        canBrake_ = canBrake;
    }

    BotAction Choose(const BotCube& cube, const BotRollRates& rates, const std::vector<BotCar>& cars,
                     BotAction held = BotAction::Walk, double reactionSeconds = 0.0);

    // One plan: a few actions, each held for a time; the last one up to the horizon.
    struct Segment {
        BotAction action = BotAction::Walk;
        double seconds = 0.0;
    };
    struct Plan {
        static constexpr int kMaxSegments = 4;
        std::array<Segment, kMaxSegments> segments{};
        int count = 0;
        void Add(BotAction action, double seconds) { segments[count++] = Segment{action, seconds}; }
    };
    // The cost of a plan against the cars given to the last Choose (or to PrepareCars).
    double Cost(const Plan& plan, const BotCube& cube, const BotRollRates& rates) const;
    // Whether Choose may stop rolling a plan forward as soon as it cannot beat the plans tried
    // before it: the choice is the same either way (on by default; tests compare the two).
    void SetPruning(bool prune) { prune_ = prune; }
    // How many plans Choose has given up on so far.
    long PlansGivenUp() const { return plansGivenUp_; }
    void PrepareCars(const std::vector<BotCar>& cars);

    // The angle of a roll at which the cube's leading corner first reaches the next lane, and
    // the one at which its trailing corner leaves the lane it came from.
    float EntryAngle() const { return entryAngle_; }
    double LastBestCost() const { return lastBestCost_; }
    // The cheapest plan that walks first, at the last Choose (walking wins when it is close).
    double LastBestWalkCost() const { return lastBestWalkCost_; }
    float ExitAngle() const { return exitAngle_; }

    // When a car is at the crossing: seconds from now that it arrives and leaves, weighted by
    // how sure the bot is that it will be in that lane.
    struct Window {
        double in = 0.0;
        double out = 0.0;
        float weight = 1.0f;
    };
    const std::vector<Window>& WindowsOfLane(int lane) const { return windows_[lane]; }

private:
    bool IsAllowed(const Plan& plan) const;
    void AddWindows(const BotCar& car, const std::vector<BotCar>& cars);
    double IntervalCost(int lane, double start, double end) const;
    // Cost, from a pose worked out once for all plans. A plan that can no longer come out at or
    // below `giveUpAbove` (its costs so far, less every roll it could still complete in the
    // shortest roll time `shortestRoll`) stops there and costs infinity.
    double CostFrom(const Plan& plan, const BotRollModel::Pose& pose, const BotCube& cube,
                    const BotRollRates& rates, double giveUpAbove, double shortestRoll) const;

    Settings settings_;
    BotRollModel roll_;
    float entryAngle_ = 0.0f;
    float exitAngle_ = 90.0f;
    // The roll model's integral at the angles a roll stops at (see BotRollModel::Integral).
    float startIntegral_ = 0.0f, entryIntegral_ = 0.0f, exitIntegral_ = 0.0f, endIntegral_ = 0.0f;
    bool prune_ = true;
    // The plans (indices into plans_) that were cheapest, and cheapest walking first, last time.
    int lastBestIndex_ = -1, lastBestWalkIndex_ = -1;
    mutable long plansGivenUp_ = 0;
    std::array<std::vector<Window>, 9> windows_;
    std::vector<Plan> plans_;
    double lastBestCost_ = 0.0;
    double lastBestWalkCost_ = 0.0;
    bool canRun_ = true;
    bool canBrake_ = true;
};
