#include "bot/BotPlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Costs of a plan. An overlap with a car is a hit; a near miss only makes the bot uneasy.
constexpr double kHitCost = 1000.0;
constexpr double kNearCost = 30.0;
constexpr double kNearSeconds = 0.25;
// Seconds over which a cost halves: the far future is less sure.
constexpr double kDecaySeconds = 5.0;
constexpr double kStaminaCost = 0.3;     // per point spent
constexpr double kLowStaminaCost = 2.0;  // per point the plan ends below kComfortStamina
constexpr double kComfortStamina = 70.0;
constexpr double kSlowCost = 100.0;  // the bar runs empty: no say until the crossing ends
constexpr double kRollReward = 0.1;  // per roll completed
// A plan whose first action costs this little more than the best is as good; walking wins.
constexpr double kWalkPreference = 0.5;
// An interval still open at the horizon is taken to last this much longer.
constexpr double kOpenTailSeconds = 0.3;
// Room for rounding when a plan is given up as unable to beat the best.
constexpr double kGiveUpMargin = 1e-6;
// How sure the bot is that a lane changer which has not moved over yet will move into a given
// neighbouring lane: one way only from the outer lanes of each direction, either way elsewhere.
constexpr float kOnlyNeighbourWeight = 0.6f;
constexpr float kEitherNeighbourWeight = 0.35f;
// A fast car closing up behind another drops to the standard speed.
constexpr float kStandardSpeed = 4.0f;
constexpr float kFollowDistance = 8.0f;
// Room either side of a car's believed speed.
constexpr float kSpeedSpread = 0.02f;

double Decay(double seconds) {
    return 1.0 / (1.0 + std::max(0.0, seconds) / kDecaySeconds);
}

BotMoveState StateOf(BotAction action) {
    switch (action) {
        case BotAction::Run:
            return BotMoveState::Run;
        case BotAction::Brake:
            return BotMoveState::Brake;
        default:
            return BotMoveState::Walk;
    }
}

// Solves increasing(angle) = 0 on 0 to 90 degrees by halving.
template <class F>
float SolveAngle(F increasing) {
    if (increasing(0.0f) >= 0.0f) return 0.0f;
    if (increasing(90.0f) <= 0.0f) return 90.0f;
    float low = 0.0f, high = 90.0f;
    for (int i = 0; i < 40; ++i) {
        const float mid = (low + high) / 2;
        (increasing(mid) < 0.0f ? low : high) = mid;
    }
    return (low + high) / 2;
}
}  // namespace

const char* ToString(BotAction action) {
    switch (action) {
        case BotAction::Run:
            return "Run";
        case BotAction::Brake:
            return "Brake";
        default:
            return "Walk";
    }
}

float BotRollRates::Of(BotMoveState state) const {
    switch (state) {
        case BotMoveState::Run:
            return run;
        case BotMoveState::Brake:
            return brake;
        case BotMoveState::Slow:
            return slow;
        default:
            return walk;
    }
}

BotPlanner::BotPlanner() : BotPlanner(Settings()) {}

BotPlanner::BotPlanner(const Settings& settings) : settings_(settings) {
    // Rolling from cell c towards c + 1, the centre is at c + 0.5 + 0.5 (sin a - cos a) and the
    // turned collider reaches half (cos a + sin a) of its size either side of it.
    const float s = settings_.cubeHalfSize;
    const float w = settings_.carHalfWidth + settings_.marginAcrossRoad;
    auto centre = [](float a) { return 0.5f + 0.5f * (std::sin(a) - std::cos(a)); };
    auto reach = [s](float a) { return s * (std::cos(a) + std::sin(a)); };
    constexpr float kRadians = 3.14159265f / 180.0f;
    entryAngle_ = SolveAngle([&](float deg) {
        const float a = deg * kRadians;
        return centre(a) + reach(a) - (1.0f - w);
    });
    exitAngle_ = SolveAngle([&](float deg) {
        const float a = deg * kRadians;
        return centre(a) - reach(a) - w;
    });
    startIntegral_ = roll_.Integral(0.0f);
    entryIntegral_ = roll_.Integral(entryAngle_);
    exitIntegral_ = roll_.Integral(exitAngle_);
    endIntegral_ = roll_.Integral(BotRollModel::QuarterTurn);

    // The first choice lasts a quarter second (the bot thinks again long before that ends);
    // then a second action for a while, then walking or running to the horizon.
    const BotAction actions[] = {BotAction::Walk, BotAction::Run, BotAction::Brake};
    const double thenSeconds[] = {0.25, 0.5, 1.0, 2.0};
    for (BotAction first : actions)
        for (BotAction then : actions)
            for (double seconds : thenSeconds)
                for (BotAction rest : {BotAction::Walk, BotAction::Run}) {
                    Plan plan;
                    plan.Add(BotAction::Walk, 0.0);  // what is held until the fingers move
                    plan.Add(first, 0.25);
                    plan.Add(then, seconds);
                    plan.Add(rest, 0.0);
                    plans_.push_back(plan);
                }
}

void BotPlanner::AddWindows(const BotCar& car, const std::vector<BotCar>& cars) {
    const float dir = car.Direction();
    const float reported = std::max(0.5f, std::fabs(car.reportedSpeed));
    const float measured = std::clamp(std::fabs(car.measuredSpeed), 0.5f * reported, 2.5f * reported);
    // A car watched for a while is believed at its measured speed; one just seen at its word.
    float slowest = car.measured ? measured : std::min(reported, measured);
    float fastest = car.measured ? measured : std::max(reported, measured);
    if (car.changesLane) {
        // Moving over it goes diagonally (slower along the road); straight it may go as fast as
        // its speed factor twice over.
        slowest = std::min(slowest, reported * 0.7f);
        fastest = std::max(fastest, reported * reported / kStandardSpeed);
    }
    if (reported > kStandardSpeed * 1.01f) {
        for (const BotCar& other : cars) {
            if (&other == &car || other.lane != car.lane) continue;
            const float ahead = (other.x - car.x) * dir;
            if (ahead > 0.0f && ahead < kFollowDistance) slowest = std::min(slowest, kStandardSpeed);
        }
    }
    slowest = std::max(0.3f, slowest * (1.0f - kSpeedSpread) * car.perceivedSpeedFactor);
    fastest = std::max(slowest, fastest * (1.0f + kSpeedSpread) * car.perceivedSpeedFactor);

    const float length =
        car.kind == "KZTDCarGarbageTruck" ? settings_.truckHalfLength : settings_.carHalfLength;
    const float half = length + settings_.cubeHalfSize + settings_.marginAlongRoad;
    const float along = car.x * dir;  // below 0: still to come
    if (along > half) return;         // gone by
    Window window;
    window.in = along < -half ? (-half - along) / fastest : 0.0;
    window.out = (half - along) / slowest;
    window.in = std::max(0.0, window.in - settings_.marginSeconds);
    window.out += settings_.marginSeconds;

    auto add = [&](int lane, float weight) {
        if (lane < 0 || lane > 8) return;
        window.weight = weight;
        windows_[lane].push_back(window);
    };
    add(car.lane, 1.0f);
    if (car.nextLane != car.lane) {
        add(car.nextLane, 1.0f);
    } else if (car.MayStillChangeLane()) {
        const bool right = car.lane <= 3;
        const int low = right ? 0 : 4, high = right ? 3 : 8;
        if (car.lane == low) {
            add(car.lane + 1, kOnlyNeighbourWeight);
        } else if (car.lane == high) {
            add(car.lane - 1, kOnlyNeighbourWeight);
        } else {
            add(car.lane - 1, kEitherNeighbourWeight);
            add(car.lane + 1, kEitherNeighbourWeight);
        }
    }
}

void BotPlanner::PrepareCars(const std::vector<BotCar>& cars) {
    for (auto& lane : windows_)
        lane.clear();
    for (const BotCar& car : cars)
        AddWindows(car, cars);
}

double BotPlanner::IntervalCost(int lane, double start, double end) const {
    if (lane < 0 || lane > 8) return 0.0;
    double cost = 0.0;
    for (const Window& window : windows_[lane]) {
        const double overlap = std::min(end, window.out) - std::max(start, window.in);
        const double decay = Decay(std::max(start, window.in));
        if (overlap > 0.0) {
            cost += kHitCost * window.weight * (1.0 + overlap) * decay;
        } else {
            cost += kNearCost * window.weight * std::exp(overlap / kNearSeconds) * decay;
        }
    }
    return cost;
}

double BotPlanner::Cost(const Plan& plan, const BotCube& cube, const BotRollRates& rates) const {
    return CostFrom(plan, BotRollModel::PoseFromZ(cube.z, cube.dir), cube, rates,
                    std::numeric_limits<double>::infinity(), 0.0);
}

double BotPlanner::CostFrom(const Plan& plan, const BotRollModel::Pose& pose, const BotCube& cube,
                            const BotRollRates& rates, double giveUpAbove, double shortestRoll) const {
    int cell = pose.cell;
    int dir = pose.dir;
    float angle = pose.angle;
    float angleIntegral = roll_.Integral(angle);
    float stamina = cube.stamina;
    bool slow = cube.state == BotMoveState::Slow;
    const double horizon = settings_.horizonSeconds;

    double cost = 0.0, spent = 0.0, t = 0.0;
    int rolls = 0;
    // The lane the roll leaves (until its trailing corner is out) and the one it enters (from
    // the moment its leading corner is in).
    bool entered = angle >= entryAngle_;
    bool exited = angle >= exitAngle_;
    bool fromOpen = BotRollModel::LaneOfCell(cell) >= 0 && !exited;
    bool toOpen = entered && BotRollModel::LaneOfCell(cell + dir) >= 0;
    double fromStart = 0.0, toStart = 0.0;

    constexpr double kForever = std::numeric_limits<double>::infinity();
    int segment = 0;
    double segmentEnd = plan.count > 1 ? plan.segments[0].seconds : horizon;
    for (int guard = 0; guard < 500 && t < horizon; ++guard) {
        while (segment + 1 < plan.count && t >= segmentEnd) {
            ++segment;
            segmentEnd = segment + 1 < plan.count ? segmentEnd + plan.segments[segment].seconds : horizon;
        }
        const BotAction action = plan.segments[segment].action;
        const BotMoveState state = slow ? BotMoveState::Slow : StateOf(action);
        const float rate = rates.Of(state);
        const float perSecond = state == BotMoveState::Run     ? settings_.runStaminaPerSecond
                                : state == BotMoveState::Brake ? settings_.brakeStaminaPerSecond
                                                               : 0.0f;
        const float target = !entered ? entryAngle_ : (!exited ? exitAngle_ : BotRollModel::QuarterTurn);
        const float targetIntegral = !entered ? entryIntegral_ : (!exited ? exitIntegral_ : endIntegral_);
        const double toTarget = BotRollModel::SecondsBetween(angleIntegral, targetIntegral, rate);
        const double toSegmentEnd = std::max(1e-6, segmentEnd - t);
        const double toEmpty = perSecond > 0.0f ? stamina / perSecond : kForever;
        const double step = std::min({toTarget, toSegmentEnd, toEmpty, horizon - t});
        const bool reached = step >= toTarget;

        angle = reached ? target : roll_.AngleAfterFrom(angle, angleIntegral, step, rate);
        angleIntegral = reached ? targetIntegral : roll_.Integral(angle);
        stamina -= static_cast<float>(perSecond * step);
        spent += perSecond * step;
        t += step;
        if (perSecond > 0.0f && step >= toEmpty) {
            stamina = 0.0f;
            slow = true;
            cost += kSlowCost;
        }
        if (giveUpAbove < kForever) {
            // Costs only grow from here, apart from the reward for rolls still to come: at most
            // the one under way and one per shortest roll in the time left (and one for luck).
            const double left = std::max(0.0, horizon - t);
            const double rollsLeft = shortestRoll > 0.0 ? 2.0 + std::floor(left / shortestRoll) : 500.0;
            const double atLeast = cost + kStaminaCost * spent - kRollReward * (rolls + rollsLeft);
            if (atLeast > giveUpAbove + kGiveUpMargin * (1.0 + std::fabs(giveUpAbove))) {
                ++plansGivenUp_;
                return kForever;
            }
        }
        if (!reached) continue;
        if (!entered) {
            entered = true;
            if (BotRollModel::LaneOfCell(cell + dir) >= 0) {
                toOpen = true;
                toStart = t;
            }
        } else if (!exited) {
            exited = true;
            if (fromOpen) cost += IntervalCost(BotRollModel::LaneOfCell(cell), fromStart, t);
            fromOpen = false;
        } else {
            t += settings_.frameSeconds;
            ++rolls;
            cell += dir;
            angle = 0.0f;
            angleIntegral = startIntegral_;
            fromOpen = toOpen;
            fromStart = toStart;
            toOpen = false;
            entered = exited = false;
            if (cell <= BotRollModel::FirstCell || cell >= BotRollModel::LastCell) {
                dir = -dir;
                stamina = std::min(settings_.maxStamina, stamina + settings_.staminaPerCrossing);
                slow = false;
            }
        }
    }
    const double tail = horizon + kOpenTailSeconds;
    if (fromOpen) cost += IntervalCost(BotRollModel::LaneOfCell(cell), fromStart, tail);
    if (toOpen) cost += IntervalCost(BotRollModel::LaneOfCell(cell + dir), toStart, tail);

    cost += kStaminaCost * spent - kRollReward * rolls;
    cost += kLowStaminaCost * std::max(0.0, kComfortStamina - stamina);
    return cost;
}

bool BotPlanner::IsAllowed(const Plan& plan) const {
    for (int i = 1; i < plan.count; ++i) {
        const BotAction action = plan.segments[static_cast<size_t>(i)].action;
        if ((action == BotAction::Run && !canRun_) || (action == BotAction::Brake && !canBrake_))
            return false;
    }
    return true;
}

BotAction BotPlanner::Choose(const BotCube& cube, const BotRollRates& rates, const std::vector<BotCar>& cars,
                             BotAction held, double reactionSeconds) {
    PrepareCars(cars);
    // An empty bar rolls slowly to the end of the crossing whatever is held.
    if (cube.state == BotMoveState::Slow) return BotAction::Walk;

    const BotRollModel::Pose pose = BotRollModel::PoseFromZ(cube.z, cube.dir);
    // The quickest a whole roll can go, at the fastest of the rates, a little under for rounding.
    const float fastest = std::max({rates.run, rates.walk, rates.slow, rates.brake});
    const double shortestRoll =
        fastest > 0.0f
            ? (BotRollModel::SecondsBetween(startIntegral_, endIntegral_, fastest) + settings_.frameSeconds) *
                  (1.0 - kGiveUpMargin)
            : 0.0;
    constexpr double kNone = std::numeric_limits<double>::infinity();
    auto planAt = [&](int index) {
        Plan plan = plans_[static_cast<size_t>(index)];
        plan.segments[0] = Segment{held, reactionSeconds};
        return plan;
    };
    // The plans that won last time most likely cost little now too: their exact costs, worked out
    // first, bound from the start what a plan must beat to matter (any plan dearer than a cost
    // some plan has cannot be the cheapest).
    double warmCost[2] = {kNone, kNone};
    const int warmIndex[2] = {prune_ ? lastBestIndex_ : -1, prune_ ? lastBestWalkIndex_ : -1};
    double boundAll = kNone, boundWalk = kNone;
    for (int w = 0; w < 2; ++w) {
        const int index = warmIndex[w];
        if (index < 0 || index >= static_cast<int>(plans_.size()) ||
            !IsAllowed(plans_[static_cast<size_t>(index)]))
            continue;
        warmCost[w] = w == 1 && index == warmIndex[0]
                          ? warmCost[0]
                          : CostFrom(planAt(index), pose, cube, rates, kNone, 0.0);
        boundAll = std::min(boundAll, warmCost[w]);
        if (plans_[static_cast<size_t>(index)].segments[1].action == BotAction::Walk)
            boundWalk = std::min(boundWalk, warmCost[w]);
    }

    double best = kNone;
    double bestWalk = best;
    int bestIndex = -1, bestWalkIndex = -1;
    BotAction choice = BotAction::Walk;
    for (int index = 0; index < static_cast<int>(plans_.size()); ++index) {
        if (!IsAllowed(plans_[static_cast<size_t>(index)])) continue;
        const Plan plan = planAt(index);
        const BotAction first = plan.segments[1].action;
        double cost;
        if (index == warmIndex[0] && warmCost[0] < kNone) {
            cost = warmCost[0];
        } else if (index == warmIndex[1] && warmCost[1] < kNone) {
            cost = warmCost[1];
        } else {
            // A plan that cannot beat the best so far (the best walking one, for a walking plan)
            // does not change the choice, whatever its exact cost.
            const double giveUpAbove = !prune_                    ? kNone
                                       : first == BotAction::Walk ? std::min(bestWalk, boundWalk)
                                                                  : std::min(best, boundAll);
            cost = CostFrom(plan, pose, cube, rates, giveUpAbove, shortestRoll);
        }
        if (cost < best) {
            best = cost;
            bestIndex = index;
            choice = first;
        }
        if (first == BotAction::Walk && cost < bestWalk) {
            bestWalk = cost;
            bestWalkIndex = index;
        }
    }
    lastBestIndex_ = bestIndex;
    lastBestWalkIndex_ = bestWalkIndex;
    lastBestCost_ = best;
    lastBestWalkCost_ = bestWalk;
    if (bestWalk <= best + kWalkPreference) return BotAction::Walk;
    return choice;
}
