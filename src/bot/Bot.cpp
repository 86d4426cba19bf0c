#include "bot/Bot.h"
#include "ui/settings/AccessOptions.h"

#include <algorithm>
#include <cmath>

#include "flow/KZGameManager.h"
#include "platform/core/Log.h"
#include "platform/driver/Driver.h"
#include "platform/loop/Engine.h"

namespace {
// How long the bot waits for the game before it gives up, in real (unscaled) seconds.
constexpr double kReachHomeSeconds = 60.0;
constexpr double kStartRunSeconds = 5.0;
constexpr double kReachPlaySeconds = 10.0;
constexpr double kPausedSeconds = 5.0;
constexpr double kReachResultSeconds = 15.0;
constexpr double kLeaveResultSeconds = 5.0;
// Screens bring their buttons in one after another; a tap before a button is there goes to
// whatever lies under it (at home, another button). The endless play button comes last at home
// (after 1 s, then it pops in), the home button last on the result screen.
constexpr double kHomeSettleSeconds = 1.6;
constexpr double kResultSettleSeconds = 1.0;
constexpr double kRetrySeconds = 0.5;
// An interstitial's countdown is a few seconds; a card that never closes is a fault.
constexpr double kCloseAdSeconds = 30.0;
// A screen fades in over 0.3 s and its tab springs up: the bot lets it settle before looking.
constexpr double kPanelSettleSeconds = 0.6;

// The bot's imperfection. It looks at the road every 2 or 3 frames; a decision reaches its
// fingers 3 to 6 frames (0.05 to 0.1 s) later; it believes each car up to 3 % faster or slower
// than it is; it overlooks one car in a hundred until the car is close; and about once in 40 s
// of play it does not think for a moment (0.3 to 0.8 s). Tuned so that it typically reaches
// waves 2 to 5: the road leaves little room, and twice these delays and errors about double the
// runs it loses in the first wave.
constexpr int kMinThinkFrames = 2;
constexpr int kMaxThinkFrames = 3;
constexpr int kMinReactionFrames = 3;
constexpr int kMaxReactionFrames = 6;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kSpeedJudgement = 0.03;  // believed speed = real x (1 +- this at most)
constexpr double kOverlookChance = 0.01;
constexpr float kNoticeDistance = 4.5f;  // an overlooked car is seen once this close to the cube
constexpr double kLapseChance = 0.001;   // per look
constexpr int kMinLapseFrames = 18;
constexpr int kMaxLapseFrames = 48;

// The first seconds of each run's play are its warm-up and are not counted for allocations.
constexpr double kWarmUpSeconds = 2.0;
// Roll speeds are learnt from the cube's motion: the weight of the newest measurement, and the
// part of a roll where the tipping speed-up is still gentle enough to measure by.
constexpr float kRateSmoothing = 0.3f;
constexpr float kRateMeasureMaxAngle = 60.0f;

const char* const kPlayLookWithCars = "get state time timeScale cubeZ moveState stamina cars";
const char* const kPlayLook = "get state time timeScale cubeZ moveState stamina";

bool ParseMoveState(const std::string& name, BotMoveState& state) {
    if (name == "Run") {
        state = BotMoveState::Run;
    } else if (name == "Walk") {
        state = BotMoveState::Walk;
    } else if (name == "Brake") {
        state = BotMoveState::Brake;
    } else if (name == "Slow") {
        state = BotMoveState::Slow;
    } else {
        return false;
    }
    return true;
}

float& RateOf(BotRollRates& rates, BotMoveState state) {
    switch (state) {
        case BotMoveState::Run:
            return rates.run;
        case BotMoveState::Brake:
            return rates.brake;
        case BotMoveState::Slow:
            return rates.slow;
        default:
            return rates.walk;
    }
}
}  // namespace

Bot::Bot(rt::Driver& driver, rt::Engine& engine, const BotOptions& options)
    : driver_(driver),
      engine_(engine),
      options_(options),
      random_(static_cast<uint32_t>(options.seed ^ (options.seed >> 32))) {
    meter_.SetFrameListener([this](double ms, int64_t allocations) { OnFrame(ms, allocations); });
    driver_.SetStepObserver(&meter_);
}

Bot::~Bot() {
    driver_.SetStepObserver(nullptr);
}

Bot::Reply Bot::Ask(const std::string& line) {
    Reply reply;
    reply.body = driver_.Answer(line);
    if (!reply.body.is_object()) {
        reply.error = "the driver gave no JSON object for \"" + line + "\"";
        return reply;
    }
    reply.ok = reply.body.value("ok", false);
    if (!reply.ok) reply.error = reply.body.value("error", std::string("(no error text)"));
    return reply;
}

std::string Bot::State() {
    const Reply reply = Ask("get state");
    return reply.ok ? reply.body.value("state", std::string()) : std::string();
}

double Bot::UnscaledTime() const {
    return engine_.GetTime().unscaledTime;
}

double Bot::Draw() {
    return static_cast<double>(random_() >> 8) / 16777216.0;
}

int Bot::DrawBetween(int low, int high) {
    return low + static_cast<int>(random_() % static_cast<uint32_t>(high - low + 1));
}

bool Bot::Quitting(std::string& error) const {
    if (!engine_.QuitRequested()) return false;
    error = "the game was closed";
    return true;
}

bool Bot::Run(std::string& error) {
    hasCarsGetter_ = Ask("get cars").ok;
    if (!hasCarsGetter_)
        rt::Log::Warning(
            "the bot sees no cars: the driver has no \"cars\" getter, so it plays as if the road were empty");

    for (int i = 0; i < options_.runs; ++i) {
        BotRunResult result;
        if (!PlayRun(result, error)) {
            error = "run " + std::to_string(i + 1) + " of " + std::to_string(options_.runs) + ": " + error;
            FinishReport();
            return false;
        }
        report_.runs.push_back(result);
    }
    FinishReport();
    return true;
}

void Bot::FinishReport() {
    report_.SetFrameFigures(meter_, playMeter_, playAllocations_, playFrames_);
}

// Told after every frame, with the frame already measured: keeps the run's times and the play
// frames' allocations. It reads the game state directly; the playing itself never does.
void Bot::OnFrame(double ms, int64_t allocations) {
    const KZGameManager* manager = KZGameManager::Instance();
    const KZGameState state = manager != nullptr ? manager->currGameState : KZGameState::None;
    const double now = engine_.GetTime().time;
    if (state == KZGameState::PlayBegin && lastFrameState_ != KZGameState::PlayBegin && !runBegun_) {
        runBegun_ = true;
        runBeganAt_ = now;
    }
    if (state == KZGameState::Play && lastFrameState_ != KZGameState::Play) {
        playEnteredAt_ = now;
    } else if (state == KZGameState::Play && playEnteredAt_ >= 0.0 &&
               now - playEnteredAt_ >= kWarmUpSeconds) {
        playAllocations_ += allocations;
        playMeter_.Record(ms);
        ++playFrames_;
    }
    if (state == KZGameState::PlayDeadBegin && lastFrameState_ != KZGameState::PlayDeadBegin)
        runEndedAt_ = now;
    // A cleared stage leaves Play for PlayEnd directly.
    if (state == KZGameState::PlayEnd && lastFrameState_ == KZGameState::Play) runEndedAt_ = now;
    lastFrameState_ = state;
}

bool Bot::PlayRun(BotRunResult& result, std::string& error) {
    result.mode = options_.mode;
    if (!ReachHome(error)) return false;
    const Reply coins = Ask("get coins");
    const int64_t coinsBefore = coins.ok ? coins.body.value("coins", int64_t{0}) : 0;

    runBegun_ = false;
    runEndedAt_ = -1.0;
    canRun_ = canBrake_ = true;
    if (options_.mode == BotMode::Stage) {
        if (!StartStageRun(error)) return false;
    } else if (!StartRun(error)) {
        return false;
    }
    planner_.SetAllowed(canRun_, canBrake_);
    for (;;) {
        if (!ReachPlay(error)) return false;
        if (!PlayUntilHit(error)) return false;
        if (!ReachResult(error)) return false;

        const Reply end = Ask("get score wave cycle coins stageClear stage");
        if (!end.ok) {
            error = "the result could not be read: " + end.error;
            return false;
        }
        result.score = end.body.value("score", int64_t{0});
        result.wave = end.body.value("wave", 0);
        result.cycles = end.body.value("cycle", 0);
        result.coins = end.body.value("coins", int64_t{0}) - coinsBefore;
        result.durationSeconds = runEndedAt_ >= runBeganAt_ ? runEndedAt_ - runBeganAt_ : 0.0;
        result.cleared = options_.mode == BotMode::Stage && end.body.value("stageClear", false);
        if (end.body.contains("stage") && end.body["stage"].is_string()) result.stage = end.body["stage"];

        const bool continued = options_.takeContinue && options_.mode == BotMode::Endless &&
                               result.continues == 0 && TakeContinue();
        if (!continued && !LeaveResult(error)) return false;
        // Home, unless the run was continued.
        const double since = UnscaledTime();
        std::string state = State();
        while (state == "ResultEnd" && UnscaledTime() - since < kReachPlaySeconds) {
            if (Quitting(error)) return false;
            Ask("frames 3");
            state = State();
        }
        if (state != "PlayBegin" && state != "Play") break;
        result.continues += 1;
    }
    return true;
}

bool Bot::ReachHome(std::string& error) {
    const double since = UnscaledTime();
    std::string state = State();
    while (state != "Home") {
        if (Quitting(error)) return false;
        if (UnscaledTime() - since > kReachHomeSeconds) {
            error = "the game did not reach the home screen within " +
                    std::to_string(static_cast<int>(kReachHomeSeconds)) + " s (it is in state " +
                    (state.empty() ? std::string("None") : state) + ")";
            return false;
        }
        Ask("frames 6");
        state = State();
    }
    Ask("wait " + std::to_string(kHomeSettleSeconds));
    return CloseFullScreenAd(error) && DeclineSuddenOffer(error);
}

// The surprise coin offer that coming home sometimes opens over the home screen: the bot says no
// with the back button, as it never watches a video.
bool Bot::DeclineSuddenOffer(std::string& error) {
    const nlohmann::json panels = Ask("get panels").body.value("panels", nlohmann::json::array());
    if (panels.empty() || panels.back() != "Sudden Reward Ad Panel") return true;
    const Reply tap = Ask("tap Back Btn");
    if (!tap.ok || tap.body.value("hit", nlohmann::json()) != "Back Btn") Ask("key escape");
    Ask("wait " + std::to_string(kHomeSettleSeconds));
    const nlohmann::json after = Ask("get panels").body.value("panels", nlohmann::json::array());
    if (!after.empty() && after.back() == "Home Panel") return true;
    error = "the surprise offer at home did not close with the back button (the screens are " + after.dump() +
            ")";
    return false;
}

bool Bot::CloseFullScreenAd(std::string& error) {
    const double since = UnscaledTime();
    for (;;) {
        if (Quitting(error)) return false;
        const nlohmann::json ads = Ask("get ads").body.value("ads", nlohmann::json::object());
        const nlohmann::json card = ads.value("card", nlohmann::json());
        if (!card.is_object()) return true;
        if (UnscaledTime() - since > kCloseAdSeconds) {
            error = "the full-screen ad at home did not close within " +
                    std::to_string(static_cast<int>(kCloseAdSeconds)) + " s";
            return false;
        }
        if (card.value("canClose", false)) Ask("tap Ad Close Btn");
        Ask("wait " + std::to_string(kRetrySeconds));
    }
}

bool Bot::StartRun(std::string& error) {
    const double since = UnscaledTime();
    std::string last;
    for (;;) {
        if (Quitting(error)) return false;
        const Reply tap = Ask("tap Infinity Btn");
        last = tap.ok ? "the tap went to " + tap.body.value("hit", nlohmann::json()).dump() : tap.error;
        if (State() != "Home") return true;
        if (tap.ok && tap.body.value("hit", nlohmann::json()) != "Infinity Btn")
            rt::Log::Warning("the bot's tap on \"Infinity Btn\" at home went to " +
                             tap.body.value("hit", nlohmann::json()).dump() + "; it tries again");
        if (UnscaledTime() - since > kStartRunSeconds) {
            error = "tapping \"Infinity Btn\" at home did not start a run within " +
                    std::to_string(static_cast<int>(kStartRunSeconds)) + " s (" + last + ")";
            return false;
        }
        Ask("wait " + std::to_string(kRetrySeconds));
    }
}

// A button that opens a screen: tapped (again, if the tap went elsewhere while the button was
// still coming in) until the screen is the top of the panel stack.
bool Bot::TapAndWaitForPanel(const std::string& button, const std::string& panel, std::string& error) {
    const double since = UnscaledTime();
    std::string last;
    for (;;) {
        if (Quitting(error)) return false;
        const Reply tap = Ask("tap " + button);
        last = tap.ok ? "the tap went to " + tap.body.value("hit", nlohmann::json()).dump() : tap.error;
        Ask("frames 2");
        const Reply panels = Ask("get panels");
        const nlohmann::json list = panels.body.value("panels", nlohmann::json::array());
        if (list.is_array() && !list.empty() && list.back() == panel) {
            Ask("wait " + std::to_string(kPanelSettleSeconds));
            return true;
        }
        if (UnscaledTime() - since > kStartRunSeconds) {
            error = "tapping \"" + button + "\" did not open \"" + panel + "\" within " +
                    std::to_string(static_cast<int>(kStartRunSeconds)) + " s (" + last + ")";
            return false;
        }
        Ask("wait " + std::to_string(kRetrySeconds));
    }
}

// Home -> the stage grid -> the stage (the one asked for, or the next one not cleared) -> its
// preview, whose rules the bot reads -> play.
bool Bot::StartStageRun(std::string& error) {
    if (!TapAndWaitForPanel("Stage Btn", "Stage Panel", error)) return false;
    const int level = options_.stageLevel > 0 ? options_.stageLevel : 1;
    if (level != 1) {
        const Reply tab = Ask("tap Tab Lv " + std::to_string(level));
        if (!tab.ok) {
            error = "the stage screen has no tab for level " + std::to_string(level) + " (" + tab.error + ")";
            return false;
        }
        Ask("wait " + std::to_string(kPanelSettleSeconds));
    }
    const Reply grid = Ask("get stages");
    const nlohmann::json stages = grid.body.value("stages", nlohmann::json::array());
    int stage = 0;
    for (const nlohmann::json& item : stages) {
        const int number = item.value("stage", 0);
        const std::string look = item.value("look", std::string());
        if (options_.stageNum > 0) {
            if (number != options_.stageNum) continue;
            if (look != "clear" && look != "playable") {
                error = "stage " + std::to_string(level) + "-" + std::to_string(number) + " is " +
                        (look.empty() ? std::string("not there") : look) +
                        " on this save: stages open one at a time, after the one before is cleared";
                return false;
            }
            stage = number;
            break;
        }
        // The next stage not cleared; with every stage cleared, the last one again.
        if (look == "playable") {
            stage = number;
            break;
        }
        if (look == "clear") stage = number;
    }
    if (stage == 0) {
        error = options_.stageNum > 0 ? "the stage grid has no stage " + std::to_string(options_.stageNum)
                                      : std::string("the stage grid shows no stage that can be played");
        return false;
    }
    if (!TapAndWaitForPanel("Stage Item Btn " + std::to_string(stage), "Stage Preview Panel", error))
        return false;
    if (!ReadStageRules(error)) return false;

    const double since = UnscaledTime();
    for (;;) {
        if (Quitting(error)) return false;
        const Reply tap = Ask("tap Play Btn");
        if (State() != "Home") return true;
        if (UnscaledTime() - since > kStartRunSeconds) {
            error = "tapping the preview's \"Play Btn\" did not start the stage within " +
                    std::to_string(static_cast<int>(kStartRunSeconds)) + " s (" +
                    (tap.ok ? tap.body.value("hit", nlohmann::json()).dump() : tap.error) + ")";
            return false;
        }
        Ask("wait " + std::to_string(kRetrySeconds));
    }
}

// "O" allows, "X" forbids: the preview says whether running and braking are allowed.
bool Bot::ReadStageRules(std::string& error) {
    const Reply look = Ask("get preview");
    const nlohmann::json preview = look.body.value("preview", nlohmann::json());
    if (!preview.is_object()) {
        error = "the stage preview could not be read (" + look.error + ")";
        return false;
    }
    const std::string accel = preview.value("accel", std::string());
    const std::string brake = preview.value("brake", std::string());
    if ((accel != "O" && accel != "X") || (brake != "O" && brake != "X")) {
        error = "the stage preview shows no rules (run \"" + accel + "\", brake \"" + brake + "\")";
        return false;
    }
    canRun_ = accel == "O";
    canBrake_ = brake == "O";
    return true;
}

// The first run of a fresh save shows a tutorial card that holds game time until it is closed.
bool Bot::CloseTutorial(double& stuckSince, std::string& error) {
    if (stuckSince < 0.0) stuckSince = UnscaledTime();
    const Reply tap = Ask("tap Close Btn");
    if (tap.ok) return true;
    if (UnscaledTime() - stuckSince > kPausedSeconds) {
        error = "play has been paused for " + std::to_string(static_cast<int>(kPausedSeconds)) +
                " s and there is no \"Close Btn\" to go on (" + tap.error + ")";
        return false;
    }
    Ask("frames 6");
    return true;
}

bool Bot::ReachPlay(std::string& error) {
    const double since = UnscaledTime();
    double pausedSince = -1.0;
    for (;;) {
        if (Quitting(error)) return false;
        const Reply look = Ask("get state timeScale");
        const std::string state = look.body.value("state", std::string());
        if (state == "Play") return true;
        if (state != "HomeEnd" && state != "PlayBegin" && state != "ResultEnd") {
            error = "the run did not begin: the game went to state " + state + " instead of Play";
            return false;
        }
        if (UnscaledTime() - since > kReachPlaySeconds) {
            error = "the run did not reach Play within " +
                    std::to_string(static_cast<int>(kReachPlaySeconds)) + " s (it is in state " + state + ")";
            return false;
        }
        if (look.body.value("timeScale", 1.0) == 0.0) {
            if (!CloseTutorial(pausedSince, error)) return false;
            continue;
        }
        pausedSince = -1.0;
        Ask("frames 3");
    }
}

bool Bot::PlayUntilHit(std::string& error) {
    tracker_.Clear();
    lookValid_ = false;
    commandSinceLook_ = false;
    dir_ = 1;
    held_ = decided_ = BotAction::Walk;
    applyAt_ = -1;
    nextThinkAt_ = 0;
    lapseUntil_ = 0;
    Hold(BotAction::Walk);

    const double playBegan = engine_.GetTime().time;
    double pausedSince = -1.0;
    int frame = 0;
    for (;;) {
        if (Quitting(error)) return false;
        const Reply look = Ask(hasCarsGetter_ ? kPlayLookWithCars : kPlayLook);
        if (!look.ok) {
            error = "the bot could not look at the road: " + look.error;
            return false;
        }
        if (look.body.value("state", std::string()) != "Play") break;
        if (look.body.value("timeScale", 1.0) == 0.0) {
            if (!CloseTutorial(pausedSince, error)) return false;
            lookValid_ = false;
            continue;
        }
        pausedSince = -1.0;
        Look(look);

        const double played = lookTime_ - playBegan;
        if (played > GiveUpSeconds) {
            error = "the run went on for " + std::to_string(static_cast<int>(GiveUpSeconds)) +
                    " s of play and no car touched the cube (is there traffic on the road?)";
            return false;
        }
        if (played > StopDodgingSeconds) {
            // Long enough: the bot lets go and walks into whatever comes.
            decided_ = BotAction::Walk;
            applyAt_ = -1;
            if (held_ != BotAction::Walk) Hold(BotAction::Walk);
            Ask("frames 30");
            frame += 30;
            continue;
        }
        if (frame >= nextThinkAt_) {
            Decide(frame);
            nextThinkAt_ = frame + DrawBetween(kMinThinkFrames, kMaxThinkFrames);
        }
        if (applyAt_ >= 0 && frame >= applyAt_) {
            Hold(decided_);
            applyAt_ = -1;
        }
        int next = nextThinkAt_;
        if (applyAt_ >= 0) next = std::min(next, applyAt_);
        const int step = std::max(1, next - frame);
        Ask("frames " + std::to_string(step));
        frame += step;
    }
    Hold(BotAction::Walk);
    return true;
}

void Bot::Look(const Reply& reply) {
    const nlohmann::json& body = reply.body;
    const double now = body.value("time", 0.0);
    const float z = body.value("cubeZ", -5.0f);
    BotMoveState state = BotMoveState::Walk;
    ParseMoveState(body.value("moveState", std::string("Walk")), state);

    // The direction: away from the start until the far sidewalk, then back. The centre moves
    // steadily along the roll, so a step the other way means the cube has turned.
    if (!lookValid_) {
        dir_ = z >= BotRollModel::LastCell - 1e-3f ? -1 : 1;
    } else if (dir_ > 0 && (z >= BotRollModel::LastCell - 1e-3f || (z < cubeZ_ - 1e-3f && cubeZ_ > 3.5f))) {
        dir_ = -1;
    } else if (dir_ < 0 && (z <= BotRollModel::FirstCell + 1e-3f || (z > cubeZ_ + 1e-3f && cubeZ_ < -3.5f))) {
        dir_ = 1;
    }

    // Learn the roll speeds: two looks in the same roll, the same move state and nothing
    // pressed in between.
    const double seconds = lookValid_ ? now - lookTime_ : 0.0;
    if (lookValid_ && !commandSinceLook_ && state == moveState_ && seconds > 1e-6) {
        const BotRollModel::Pose before = BotRollModel::PoseFromZ(cubeZ_, dir_);
        const BotRollModel::Pose after = BotRollModel::PoseFromZ(z, dir_);
        if (before.cell == after.cell && after.angle > before.angle + 0.5f &&
            after.angle < kRateMeasureMaxAngle) {
            const float measured =
                static_cast<float>(roll_.Seconds(before.angle, after.angle, 1.0f) / seconds);
            float& rate = RateOf(rates_, state);
            rate += (measured - rate) * kRateSmoothing;
        }
    }

    if (hasCarsGetter_) ReadCars(body.value("cars", nlohmann::json::array()));
    tracker_.Update(seen_, seconds, [this](BotCar& car) {
        car.perceivedSpeedFactor = static_cast<float>(1.0 + kSpeedJudgement * (2.0 * Draw() - 1.0));
        car.overlooked = Draw() < kOverlookChance;
    });

    lookTime_ = now;
    cubeZ_ = z;
    moveState_ = state;
    stamina_ = body.value("stamina", 100.0f);
    lookValid_ = true;
    commandSinceLook_ = false;
}

void Bot::ReadCars(const nlohmann::json& list) {
    seen_.clear();
    if (!list.is_array()) return;
    for (const nlohmann::json& item : list) {
        if (!item.is_object()) continue;
        BotCar car;
        car.lane = item.value("lane", 0);
        car.nextLane = item.value("nextLane", car.lane);
        // A lane off the road (a broken stage) holds nothing the cube can meet.
        if (car.lane < 0 || car.lane > 8) continue;
        car.x = item.value("x", 0.0f);
        // In floats: a lane read from a broken stage may be any int.
        car.z = item.value("z", static_cast<float>(car.lane) - 4.0f);
        car.reportedSpeed = item.value("speed", 0.0f);
        car.kind = item.value("class", std::string());
        car.changesLane = car.kind == "KZTDCarChangeLane" || car.kind == "KZTDCarTaxi";
        seen_.push_back(std::move(car));
    }
}

void Bot::Decide(int frame) {
    if (frame < lapseUntil_) return;
    if (Draw() < kLapseChance) {
        lapseUntil_ = frame + DrawBetween(kMinLapseFrames, kMaxLapseFrames);
        return;
    }
    perceived_.clear();
    for (const BotCar& car : tracker_.Cars())
        if (!car.overlooked || std::fabs(car.x) < kNoticeDistance) perceived_.push_back(car);
    BotCube cube;
    cube.z = cubeZ_;
    cube.dir = dir_;
    cube.state = moveState_;
    cube.stamina = stamina_;
    // The bot knows it is slow to react: it plans for the longest delay.
    const BotAction choice =
        planner_.Choose(cube, rates_, perceived_, held_, kMaxReactionFrames * kFrameSeconds);
    if (choice == decided_) return;
    decided_ = choice;
    if (choice == held_) {
        applyAt_ = -1;  // changed its mind back before its fingers moved
        return;
    }
    applyAt_ = frame + DrawBetween(kMinReactionFrames, kMaxReactionFrames);
}

// Only one half is ever held: a finger on one half lifts the other first.
void Bot::Hold(BotAction action) {
    // A stage's rules are kept: the planner never chooses a forbidden move, and a finger never
    // goes down for one.
    if ((action == BotAction::Run && !canRun_) || (action == BotAction::Brake && !canBrake_))
        action = BotAction::Walk;
    if (AccessOptions::Current().HoldLatch()) {
        HoldLatched(action);
        return;
    }
    switch (action) {
        case BotAction::Run:
            Ask("release left");
            Ask("hold right");
            break;
        case BotAction::Brake:
            Ask("release right");
            Ask("hold left");
            break;
        default:
            Ask("release left");
            Ask("release right");
            break;
    }
    held_ = action;
    commandSinceLook_ = true;
}

// With the hold latch on, a tap holds a half and a second tap lets it go: the bot taps the half
// of the move it wants (or, to walk, the half it holds), a finger down for one frame.
void Bot::HoldLatched(BotAction action) {
    if (action == held_) return;
    const BotAction half = action == BotAction::Walk ? held_ : action;
    const char* side = half == BotAction::Run ? "right" : "left";
    Ask(std::string("hold ") + side);
    Ask("frames 1");
    Ask(std::string("release ") + side);
    held_ = action;
    commandSinceLook_ = true;
}

bool Bot::ReachResult(std::string& error) {
    const double since = UnscaledTime();
    std::string state = State();
    while (state != "Result") {
        if (Quitting(error)) return false;
        if (UnscaledTime() - since > kReachResultSeconds) {
            error = "the result screen did not come within " +
                    std::to_string(static_cast<int>(kReachResultSeconds)) +
                    " s of the hit (the game is in state " + state + ")";
            return false;
        }
        Ask("frames 6");
        state = State();
    }
    return true;
}

bool Bot::TakeContinue() {
    Ask("wait " + std::to_string(kResultSettleSeconds));
    const std::string row = "UI Container/Result Panel/Continue Container/";
    const Reply price = Ask("get text " + row + "Coin Btn/Coin Amount");
    const Reply coins = Ask("get coins");
    int64_t cost = -1;
    if (price.ok && price.body.value("text", nlohmann::json()).is_string()) {
        const std::string text = price.body["text"].get<std::string>();
        cost = 0;
        for (char c : text)
            if (c >= '0' && c <= '9') cost = cost * 10 + (c - '0');
    }
    const int64_t balance = coins.ok ? coins.body.value("coins", int64_t{0}) : 0;
    if (cost >= 0 && balance >= cost) {
        const Reply tap = Ask("tap " + row + "Coin Btn");
        return tap.ok && tap.body.value("hit", nlohmann::json()) == "Coin Btn" && State() != "Result";
    }
    const nlohmann::json ads = Ask("get ads").body.value("ads", nlohmann::json::object());
    const nlohmann::json video = ads.value("video", nlohmann::json::object());
    bool loaded = false;
    const nlohmann::json networks = video.value("loaded", nlohmann::json::object());
    for (auto it = networks.begin(); it != networks.end(); ++it)
        loaded = loaded || *it == true;
    if (!loaded) return false;
    const Reply tap = Ask("tap " + row + "Reward Video Btn");
    if (!tap.ok || tap.body.value("hit", nlohmann::json()) != "Reward Video Btn") return false;
    Ask("wait " + std::to_string(kRetrySeconds));
    if (!Ask("get ads")
             .body.value("ads", nlohmann::json::object())
             .value("card", nlohmann::json())
             .is_object())
        return false;
    Ask("ads complete");
    Ask("ads close");
    Ask("wait " + std::to_string(kRetrySeconds));
    return State() != "Result";
}

// Home through the result screen's home button; the back key if the tap missed it.
bool Bot::LeaveResult(std::string& error) {
    Ask("wait " + std::to_string(kResultSettleSeconds));
    const double since = UnscaledTime();
    std::string how;
    while (State() == "Result") {
        if (Quitting(error)) return false;
        if (UnscaledTime() - since > kLeaveResultSeconds) {
            error = "the game stayed on the result screen for " +
                    std::to_string(static_cast<int>(kLeaveResultSeconds)) + " s after " + how;
            return false;
        }
        // Both rows have a home button of that name (the other one lies hidden): the one of the
        // row this mode shows, by its path.
        const Reply tap = Ask(options_.mode == BotMode::Stage
                                  ? "tap UI Container/Result Panel/Stage Menu Container/Home Btn"
                                  : "tap UI Container/Result Panel/Continue Container/Home Btn");
        if (tap.ok && tap.body.value("hit", nlohmann::json()) == "Home Btn") {
            how = "tapping \"Home Btn\"";
        } else {
            Ask("key escape");
            how = "the back key";
        }
        Ask("wait " + std::to_string(kRetrySeconds));
    }
    return true;
}
