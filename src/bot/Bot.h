#pragma once
// The built-in autoplayer. It plays through the real screens and input, with nothing but the
// driver's vocabulary (tap, hold, release, key, frames, get), so it sees only what a player
// could: at home it taps the endless play button (or, for a stage, the stage button, the stage
// in the grid and the preview's play button, reading the stage's rules off the preview and
// never running or braking where they forbid it), closes the first run's tutorial card, and
// during play looks at the road every two or three frames and holds the right half (run), the
// left half (brake) or nothing (walk) as its planner judges safest. After the hit it waits for
// the result screen, notes the run and goes home through the result screen's home button (the
// back key where the screen has none). A stage run also ends when the stage is cleared.
//
// It plays well, not perfectly: it reacts a little late, misjudges some cars' speeds a little,
// overlooks the odd car until it is close and now and then does not think for a moment. All of
// that is drawn from its own random source, seeded from the bot's seed, so the game's own
// random sequence does not depend on how the bot thinks and the same seed gives the same runs.
// After ten minutes of play in one run it stops dodging.
//
// The frame step's time and heap allocations are measured around each frame the driver steps
// (a FrameMeter observes the driver), so the bot's own work between frames is not in them.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "bot/BotCarTracker.h"
#include "bot/BotMode.h"
#include "bot/BotPlanner.h"
#include "bot/BotReport.h"
#include "bot/BotRollModel.h"
#include "flow/KZGameState.h"
#include "platform/driver/FrameMeter.h"

namespace rt {
class Driver;
class Engine;
}  // namespace rt

struct BotOptions {
    int runs = 1;
    uint64_t seed = 1;
    BotMode mode = BotMode::Endless;
    // The stage to play (both from 1); 0: the next stage not cleared yet.
    int stageLevel = 0;
    int stageNum = 0;
    // Endless runs: on the result screen take the continue offer once a run, with coins when
    // the balance pays for it, else with a rewarded video when one is loaded (the soak). Off, the
    // bot goes home as a player who never continues.
    bool takeContinue = false;
};

class Bot {
public:
    // Game seconds of one run after which the bot stops dodging, and after which a run that has
    // still not ended is an error (no car ever comes).
    static constexpr double StopDodgingSeconds = 600.0;
    static constexpr double GiveUpSeconds = 720.0;

    Bot(rt::Driver& driver, rt::Engine& engine, const BotOptions& options);
    ~Bot();
    Bot(const Bot&) = delete;
    Bot& operator=(const Bot&) = delete;

    // Plays the runs. False with a message when the game did not let it go on (the report then
    // holds the runs finished so far).
    bool Run(std::string& error);
    const BotReport& Report() const { return report_; }

private:
    struct Reply {
        bool ok = false;
        nlohmann::json body;
        std::string error;
    };
    Reply Ask(const std::string& line);
    std::string State();
    double UnscaledTime() const;

    bool PlayRun(BotRunResult& result, std::string& error);
    bool ReachHome(std::string& error);
    // A full-screen ad in front of the home screen: closed as a player does, with its close
    // button once that shows.
    bool CloseFullScreenAd(std::string& error);
    bool DeclineSuddenOffer(std::string& error);
    bool StartRun(std::string& error);
    bool StartStageRun(std::string& error);
    bool TapAndWaitForPanel(const std::string& button, const std::string& panel, std::string& error);
    bool ReadStageRules(std::string& error);
    bool ReachPlay(std::string& error);
    bool PlayUntilHit(std::string& error);
    bool ReachResult(std::string& error);
    bool LeaveResult(std::string& error);
    // True when a continue was tapped (with coins, or a video watched to the end).
    bool TakeContinue();
    bool CloseTutorial(double& stuckSince, std::string& error);
    bool Quitting(std::string& error) const;

    // Play: one look at the road, one decision, the held half.
    void Look(const Reply& reply);
    void Decide(int frame);
    void Hold(BotAction action);
    void HoldLatched(BotAction action);
    void ReadCars(const nlohmann::json& list);

    // The bot's own random draws: [0, 1) and whole numbers from low to high.
    double Draw();
    int DrawBetween(int low, int high);

    void OnFrame(double ms, int64_t allocations);
    void FinishReport();

    rt::Driver& driver_;
    rt::Engine& engine_;
    BotOptions options_;
    std::mt19937 random_;
    rt::FrameMeter meter_;
    // The frames of play only (those allocationsPerPlayFrame counts): the report's updateMs.
    rt::FrameMeter playMeter_;
    BotReport report_;
    BotRollModel roll_;
    BotPlanner planner_;
    BotCarTracker tracker_;
    BotRollRates rates_;
    bool hasCarsGetter_ = true;
    // The rules of the stage being played (both true in the endless mode).
    bool canRun_ = true;
    bool canBrake_ = true;

    // What the last look at play saw.
    double lookTime_ = 0.0;
    float cubeZ_ = -5.0f;
    int dir_ = 1;
    BotMoveState moveState_ = BotMoveState::Walk;
    float stamina_ = 100.0f;
    bool lookValid_ = false;
    bool commandSinceLook_ = false;
    std::vector<BotCar> seen_;
    std::vector<BotCar> perceived_;

    // What is held, what has been decided, and when the decision reaches the fingers.
    BotAction held_ = BotAction::Walk;
    BotAction decided_ = BotAction::Walk;
    int applyAt_ = -1;
    int nextThinkAt_ = 0;
    int lapseUntil_ = 0;

    // Kept frame by frame from the game's state, for the report only.
    KZGameState lastFrameState_ = KZGameState::None;
    bool runBegun_ = false;
    double runBeganAt_ = 0.0;
    double runEndedAt_ = -1.0;
    double playEnteredAt_ = -1.0;
    int64_t playAllocations_ = 0;
    int64_t playFrames_ = 0;
};
