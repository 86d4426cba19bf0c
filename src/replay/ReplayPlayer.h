#pragma once
// --replay FILE: plays a recording back into a game started as the recording's was (its seed,
// its clock, a fresh data folder): each frame's fingers, keys and window changes go in through
// the UI's input feed before the frame, every check of the recording is compared at the end of
// its frame, and the end at the last frame. The first difference stops the replay with the
// frame and what differed. Meanwhile it keeps the same report the bot keeps (the runs, the
// frames' times and the allocations per frame of play).
#include <cstdint>
#include <string>

#include "bot/BotReport.h"
#include "flow/KZGameState.h"
#include "platform/driver/FrameMeter.h"
#include "platform/loop/Backend.h"
#include "replay/ReplayFile.h"

class Game;
class ReplayBackend;
namespace rt {
class GameTimeLocalClock;
}

class ReplayPlayer : public rt::EngineModule {
public:
    // `backend` is the game's own (the one the game was made with). Headless, the game view is
    // set to the recording's.
    // `clock` is the game's calendar, moved where the recording's was.
    ReplayPlayer(const ReplayFile& file, std::string fileName, Game& game, ReplayBackend& backend,
                 rt::GameTimeLocalClock& clock);
    ~ReplayPlayer() override;
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    // Keep going past a difference (a re-recording): each one is logged as a warning instead.
    void SetKeepGoing(bool keepGoing) { keepGoing_ = keepGoing; }
    // Plays to the recording's last frame. False with the first difference: the file, the frame
    // and what differed.
    bool Run(std::string& error);
    const BotReport& Report() const { return report_; }
    // Frames stepped so far.
    int64_t Frame() const;

    void OnLateUpdate(rt::Engine& engine) override;

private:
    void FeedFrame(int64_t frame);
    void Compare(const ReplayCheck& check, const char* what);
    void OnFrame(double ms, int64_t allocations);
    void CloseRun();

    const ReplayFile& file_;
    std::string fileName_;
    Game& game_;
    ReplayBackend& backend_;
    rt::GameTimeLocalClock& clock_;
    std::size_t nextEvent_ = 0;
    std::size_t nextCheck_ = 0;
    int recordedWidth_ = 0, recordedHeight_ = 0;
    bool keepGoing_ = false;
    std::string difference_;

    rt::FrameMeter meter_;
    rt::FrameMeter playMeter_;
    BotReport report_;
    KZGameState lastState_ = KZGameState::None;
    bool inRun_ = false;
    bool resultSeen_ = false;
    BotRunResult run_;
    int64_t coinsBefore_ = 0;
    double runBeganAt_ = 0.0;
    double runEndedAt_ = -1.0;
    double playEnteredAt_ = -1.0;
    int64_t playAllocations_ = 0;
    int64_t playFrames_ = 0;
};
