/*
 * Drives a game through a recording and tells whether it came out the same. For each frame Run
 * feeds the input due, steps the engine and stops at the first difference unless told to keep
 * going. OnLateUpdate compares the recorded checks with the live game, and OnFrame, called by the
 * frame meter, follows the game's state to build the report. The cursors into the events and
 * checks only move forward, so a player is good for one pass through its recording.
 */
#include "replay/ReplayPlayer.h"

#include "data/KZDataManager.h"
#include "flow/Game.h"
#include "flow/KZGameManager.h"
#include "flow/KZPlayManager.h"
#include "platform/core/Log.h"
#include "platform/loop/Engine.h"
#include "platform/loop/GameTimeLocalClock.h"
#include "platform/loop/Screen.h"
#include "platform/ui/UiSystem.h"
#include "replay/ReplayBackend.h"
#include "replay/ReplayProbe.h"
#include "world/KZTDCharacter.h"
#include "world/KZTDUserContainer.h"

namespace {
// Play frames counted for the report begin this long after play does, as the bot's do.
constexpr double kReplayPlayerWarmUpSeconds = 2.0;
}  // namespace

// Keeps references to the file, game, backend and clock, so all four must outlive the player.
ReplayPlayer::ReplayPlayer(const ReplayFile& file, std::string fileName, Game& game, ReplayBackend& backend,
                           rt::GameTimeLocalClock& clock)
    : file_(file), fileName_(std::move(fileName)), game_(game), backend_(backend), clock_(clock) {
    recordedWidth_ = file.viewWidth;
    recordedHeight_ = file.viewHeight;
    // With the screen at the recording's own size, finger positions go in unscaled.
    if (backend_.IsHeadless()) {
        rt::Screen& screen = rt::Screen::Current();
        screen.width = screen.windowWidth = file.viewWidth;
        screen.height = screen.windowHeight = file.viewHeight;
    }
    // Puts the backend into replaying before the first frame, which would otherwise take its
    // length from real time. One sixtieth then holds until the first Step event.
    backend_.SetReplayTicks(1);
    meter_.SetFrameListener([this](double ms, int64_t allocations) { OnFrame(ms, allocations); });
    game_.GetEngine().AddModule(this);
}

// The engine was given a plain pointer to this module, so it has to be taken back while the game
// still exists.
ReplayPlayer::~ReplayPlayer() {
    game_.GetEngine().RemoveModule(this);
}

int64_t ReplayPlayer::Frame() const {
    return const_cast<Game&>(game_).GetEngine().GetTime().frameCount;
}

// Feeds the events up to and including `frame` in file order. nextEvent_ moves past each one, so
// none goes in twice.
void ReplayPlayer::FeedFrame(int64_t frame) {
    rt::InputFeed& feed = game_.GetUi().Feed();
    const rt::Screen& screen = rt::Screen::Current();
    while (nextEvent_ < file_.events.size() && file_.events[nextEvent_].frame <= frame) {
        const ReplayEvent& e = file_.events[nextEvent_++];
        // Positions were taken in the recording's view; a window of another size gets them scaled.
        const glm::vec2 at(e.x * static_cast<float>(screen.width) / static_cast<float>(recordedWidth_),
                           e.y * static_cast<float>(screen.height) / static_cast<float>(recordedHeight_));
        switch (e.kind) {
            case ReplayEventKind::Down:
                feed.PressFinger(e.finger, at);
                break;
            case ReplayEventKind::Move:
                feed.MoveFinger(e.finger, at);
                break;
            case ReplayEventKind::Up:
                feed.ReleaseFinger(e.finger, at);
                break;
            case ReplayEventKind::KeyDown:
                feed.PressKey(e.key);
                break;
            case ReplayEventKind::KeyUp:
                feed.ReleaseKey(e.key);
                break;
            case ReplayEventKind::Pause:
            case ReplayEventKind::Resume:
                game_.GetEngine().GetApplication().NotifyPause(e.kind == ReplayEventKind::Pause);
                break;
            case ReplayEventKind::Step:
                backend_.SetReplayTicks(e.ticks);
                break;
            case ReplayEventKind::Clock:
                // movedTicks is a total, so only the part not yet applied is added: with
                // MovedTicks() at 100 and 250 recorded, the clock goes on by 150.
                clock_.SetNow(clock_.NowTicks() + (e.movedTicks - clock_.MovedTicks()));
                break;
            case ReplayEventKind::View:
                // Later positions are in this new size, so the divisor changes even when a real
                // window keeps its own. An x of 540 recorded at width 1080 lands at 270 on a
                // screen 540 wide.
                recordedWidth_ = e.width;
                recordedHeight_ = e.height;
                if (backend_.IsHeadless()) {
                    rt::Screen& headless = rt::Screen::Current();
                    headless.width = headless.windowWidth = e.width;
                    headless.height = headless.windowHeight = e.height;
                }
                break;
        }
    }
}

// Probes the game as it stands at the call, so the moment matters. When keeping going, difference_
// stays empty and Run carries on; otherwise the first text is kept.
void ReplayPlayer::Compare(const ReplayCheck& check, const char* what) {
    ReplayState now;
    ProbeReplayState(game_.GetEngine(), now);
    const std::string difference = ReplayStateDifference(now, check.state);
    if (difference.empty()) return;
    const std::string text =
        fileName_ + ": frame " + std::to_string(check.frame) + " (" + what + "): " + difference;
    if (keepGoing_) {
        rt::Log::Warning("the replay differs from " + text);
    } else if (difference_.empty()) {
        difference_ = text;
    }
}

void ReplayPlayer::OnLateUpdate(rt::Engine& engine) {
    const int64_t frame = engine.GetTime().frameCount;
    // Passes over checks for frames already gone, so the cursor can't stick on one.
    while (nextCheck_ < file_.checks.size() && file_.checks[nextCheck_].frame < frame)
        ++nextCheck_;
    if (nextCheck_ < file_.checks.size() && file_.checks[nextCheck_].frame == frame)
        Compare(file_.checks[nextCheck_++], "a check");
}

// A recording that ends at frame 0 steps nothing and goes straight to comparing the end.
bool ReplayPlayer::Run(std::string& error) {
    rt::Engine& engine = game_.GetEngine();
    while (engine.GetTime().frameCount < file_.end.frame) {
        // frameCount is still that of the last frame stepped, so the input due belongs to the next
        // one.
        FeedFrame(engine.GetTime().frameCount + 1);
        meter_.BeforeStep();
        engine.Step();
        meter_.AfterStep();
        if (!difference_.empty()) break;
        // Quitting on the recording's last frame is no difference.
        if (engine.QuitRequested() && engine.GetTime().frameCount < file_.end.frame) {
            difference_ = fileName_ + ": the game ended at frame " +
                          std::to_string(engine.GetTime().frameCount) +
                          ", before the recording's last frame " + std::to_string(file_.end.frame);
            break;
        }
    }
    // Skipped after an earlier difference, since the game may not have reached the end's frame.
    if (difference_.empty()) Compare(file_.end, "the end");
    // A run whose result was seen counts even if the game never went Home; one still in play is
    // left out.
    if (inRun_ && resultSeen_) CloseRun();
    report_.SetFrameFigures(meter_, playMeter_, playAllocations_, playFrames_);
    error = difference_;
    return difference_.empty();
}

void ReplayPlayer::CloseRun() {
    report_.runs.push_back(run_);
    inRun_ = false;
    resultSeen_ = false;
}

// After every frame: the runs as the bot's report counts them, read from the game's state.
void ReplayPlayer::OnFrame(double ms, int64_t allocations) {
    // Without a manager or data, None and 0 coins stand in.
    const KZGameManager* manager = KZGameManager::Instance();
    const KZGameState state = manager != nullptr ? manager->currGameState : KZGameState::None;
    const double now = game_.GetEngine().GetTime().time;
    KZDataManager* data = KZDataManager::Instance();
    const int64_t coins = data != nullptr ? data->GetCurrCoin() : 0;
    // True only on the frame where the state changes, which is why lastState_ is set last.
    const bool entered = state != lastState_;

    if (entered && (state == KZGameState::PlayBegin || state == KZGameState::Play)) {
        // PlayBegin opens the run; the Play after it finds inRun_ set and doesn't open another.
        if (!inRun_) {
            inRun_ = true;
            resultSeen_ = false;
            run_ = BotRunResult();
            run_.mode = manager != nullptr && !manager->IsInfinity() ? BotMode::Stage : BotMode::Endless;
            coinsBefore_ = coins;
            runBeganAt_ = now;
            runEndedAt_ = -1.0;
        } else if (resultSeen_) {
            run_.continues += 1;  // back to play from the result screen
            resultSeen_ = false;
        }
    }
    if (state == KZGameState::Play && entered) {
        // Each entry into Play starts the two-second wait again: entered at 10.0, frames count
        // from 12.0.
        playEnteredAt_ = now;
    } else if (state == KZGameState::Play && playEnteredAt_ >= 0.0 &&
               now - playEnteredAt_ >= kReplayPlayerWarmUpSeconds) {
        playAllocations_ += allocations;
        playMeter_.Record(ms);
        ++playFrames_;
    }
    if (entered && state == KZGameState::PlayDeadBegin) runEndedAt_ = now;
    // Only straight from Play, so after PlayDeadBegin the earlier time stands.
    if (entered && state == KZGameState::PlayEnd && lastState_ == KZGameState::Play) runEndedAt_ = now;
    if (entered && state == KZGameState::Result && inRun_ && data != nullptr) {
        resultSeen_ = true;
        run_.score = data->GetCurrentScore();
        run_.wave = KZPlayManager::Instance() ? KZPlayManager::Instance()->wave : 0;
        const KZTDUserContainer* user = KZTDUserContainer::Instance();
        run_.cycles = user != nullptr && user->character != nullptr ? user->character->cycle : 0;
        run_.coins = coins - coinsBefore_;
        // runEndedAt_ is -1 until an end is seen, which gives 0 here instead of a negative length.
        run_.durationSeconds = runEndedAt_ >= runBeganAt_ ? runEndedAt_ - runBeganAt_ : 0.0;
        // The manager can't be null here: without one the state would be None, not Result.
        run_.cleared = run_.mode == BotMode::Stage && manager->isStageClear;
        if (run_.mode == BotMode::Stage)
            run_.stage =
                std::to_string(manager->currStageLevel) + "-" + std::to_string(manager->currStageNum);
    }
    if (entered && state == KZGameState::Home && inRun_) {
        if (resultSeen_) {
            CloseRun();
        } else {
            inRun_ = false;  // left from the pause screen: no result to show
        }
    }
    lastState_ = state;
}
