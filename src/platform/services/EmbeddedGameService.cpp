/*
 * Runs leaderboard and achievement requests as jobs on one worker thread and hands the results
 * back on the main loop. A call copies what it needs into a lambda and posts it; the worker runs
 * it against the store and gets back a closure, which waits in ready_ until OnLateUpdate calls it.
 * mutex_ guards jobs_, ready_, working_ and stopping_. The player and the sign-in flag are left to
 * the main loop, so jobs carry copies of the id and name. Score and achievement requests are
 * turned away until the answer to Authenticate has been delivered.
 */
#include "platform/services/EmbeddedGameService.h"

#include <algorithm>
#include <memory>

#include "platform/core/LocalClock.h"
#include "platform/core/Log.h"
#include "platform/loop/Engine.h"
#include "platform/services/GameServiceStore.h"
#include "platform/storage/DataDirectory.h"

namespace rt {
namespace {
const char* const EmbeddedGameServiceNotSignedIn = "the player is not signed in to the game service";
const char* const EmbeddedGameServiceUnreadable = "the game service's file could not be read or written";
}  // namespace

EmbeddedGameService::EmbeddedGameService(std::string sharedDirectory, std::string dataDirectory,
                                         const LocalClock& clock,
                                         std::vector<std::string> registeredAchievements)
    : HostedGameService(std::move(registeredAchievements)),
      sharedDirectory_(std::move(sharedDirectory)),
      dataDirectory_(std::move(dataDirectory)),
      clock_(clock),
      player_(GameServicePlayer::LoadOrCreate(dataDirectory_)) {
    // Started in the body, when every member exists: RunWorker uses the mutex, the queue and
    // sharedDirectory_ at once.
    worker_ = std::thread([this] { RunWorker(); });
}

// Jobs still queued are run before the join returns, but their answers are dropped, since no late
// update follows to deliver them.
EmbeddedGameService::~EmbeddedGameService() {
    SavePlayerIfUnsaved();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

// Saves only while the player is unsaved, and goes on to the log line only when this attempt
// succeeded; another failure leaves the flag false for the next call.
void EmbeddedGameService::SavePlayerIfUnsaved() {
    // Said once, when the player could not be saved at its first start.
    if (player_.saved || !(player_.saved = player_.Save(dataDirectory_, true))) return;
    Log::Info("\"" + DataDirectory::Join(dataDirectory_, GameServicePlayer::FileName) +
              "\": the player is saved now; the next start plays as the same player");
}

// Without an engine the frame counts as 0, so an answer stamped then can be delivered from frame 1
// on.
int64_t EmbeddedGameService::CurrentFrame() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->GetTime().frameCount : 0;
}

void EmbeddedGameService::RunWorker() {
    // The file is opened, read and written on this thread only.
    GameServiceStore store(sharedDirectory_);
    bool opened = false;
    std::unique_lock lock(mutex_);
    for (;;) {
        // The lock is held here and released only while waiting or while a job runs. Waking with
        // an empty queue can only mean stopping.
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Stopping: what was asked is still written, then the thread ends.
        if (jobs_.empty()) break;
        Queued queued = std::move(jobs_.front());
        jobs_.pop_front();
        // Set under the same lock as the pop, so WaitUntilIdle cannot see an empty queue while a
        // job is still in hand.
        working_ = true;
        lock.unlock();
        // The store is opened at the first job, outside the lock, so the main loop can keep
        // posting meanwhile.
        if (!opened) {
            store.Open();
            opened = true;
        }
        std::function<void()> answer = queued.job(store);
        // Destroys what the job captured while the lock is free; a captured object whose
        // destructor called Post under the lock would deadlock.
        queued.job = nullptr;
        lock.lock();
        working_ = false;
        // Stamped with the frame of the question, not of the result. A job posted in frame 10 and
        // finished in frame 10 is answered in frame 11; finished later, it is answered in the
        // first late update that finds it. A null answer queues nothing.
        if (answer) ready_.push_back(Ready{queued.postedFrame, std::move(answer)});
        // Comes after the push, so whoever waited for idle finds the last answer already in
        // ready_.
        if (jobs_.empty()) idle_.notify_all();
    }
    idle_.notify_all();
}

void EmbeddedGameService::Post(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(Queued{CurrentFrame(), std::move(job)});
    }
    wake_.notify_one();
}

// Goes straight to ready_ without passing the worker, so it can be delivered ahead of answers to
// jobs that are still queued.
void EmbeddedGameService::Answer(std::function<void()> answer) {
    std::lock_guard lock(mutex_);
    ready_.push_back(Ready{CurrentFrame(), std::move(answer)});
}

// Must not be called from a job: working_ is true until the job returns, so the worker would wait
// for itself.
void EmbeddedGameService::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !working_; });
}

void EmbeddedGameService::OnLateUpdate(Engine& engine) {
    const int64_t frame = engine.GetTime().frameCount;
    // Waits before the lock is taken below, because the worker needs the same mutex to finish.
    if (lockstep_) WaitUntilIdle();
    {
        std::lock_guard lock(mutex_);
        // Answers keep their order; one posted this frame waits for the next.
        while (!ready_.empty() && ready_.front().postedFrame < frame) {
            // Moved to a separate list because callbacks may append to ready_ through Answer;
            // delivering_ stays unchanged while it is being walked.
            delivering_.push_back(std::move(ready_.front()));
            ready_.pop_front();
        }
    }
    // Outside the lock: an answer may ask the service again.
    for (Ready& ready : delivering_)
        ready.answer();
    delivering_.clear();
}

bool EmbeddedGameService::SetPlayerName(const std::string& name) {
    const std::string cleaned = GameServicePlayer::CleanName(name);
    if (cleaned.empty()) return false;
    // The new name holds in memory even if the save fails, and the call still returns true. The
    // saved flag then stays false, so the next reported score or the destructor tries again.
    player_.name = cleaned;
    player_.saved = player_.Save(dataDirectory_);
    // While signed out the store is not told; Authenticate sends the current name later.
    if (signedIn_) {
        Post([id = player_.playerId, cleaned](GameServiceStore& store) -> std::function<void()> {
            store.SetPlayer(id, cleaned);
            return nullptr;
        });
    }
    return true;
}

// The flag is set in the answer, on the main loop, and before the callback runs, so the callback
// can already ask for scores. On failure the flag keeps its earlier value.
void EmbeddedGameService::Authenticate(ResultCallback done) {
    Post([this, id = player_.playerId, name = player_.name, done = std::move(done)](GameServiceStore& store) {
        const bool ok = store.SetPlayer(id, name);
        return std::function<void()>([this, ok, done] {
            if (ok) signedIn_ = true;
            if (done) done(ok, ok ? std::string() : std::string(EmbeddedGameServiceUnreadable));
        });
    });
}

// Takes effect when the answer is delivered; requests made earlier in the same frame are still
// accepted.
void EmbeddedGameService::SignOut(ResultCallback done) {
    Answer([this, done = std::move(done)] {
        signedIn_ = false;
        if (done) done(true, std::string());
    });
}

void EmbeddedGameService::ReportScore(const std::string& leaderboardId, int64_t score, ResultCallback done) {
    if (!signedIn_) {
        // Even a refusal goes through the queue, so the callback never runs inside the caller's
        // own call.
        Answer([done = std::move(done)] {
            if (done) done(false, EmbeddedGameServiceNotSignedIn);
        });
        return;
    }
    // A score is kept under the player's id: the profile must keep that id too.
    SavePlayerIfUnsaved();
    // Read at the call, not in the job, so a score made just before the week turns is filed under
    // the week it was made in, however late the worker gets to it.
    const int64_t now = clock_.NowTicks();
    Post([leaderboardId, id = player_.playerId, score, now, done = std::move(done)](GameServiceStore& store) {
        const bool ok = store.ReportScore(leaderboardId, id, score, GameServiceStore::WeekStartDay(now), now);
        return std::function<void()>([ok, done] {
            if (done) done(ok, ok ? std::string() : std::string(EmbeddedGameServiceUnreadable));
        });
    });
}

void EmbeddedGameService::LoadScores(const GameServiceLeaderboard& leaderboard, ScoresCallback done) {
    if (!signedIn_) {
        Answer([done = std::move(done)] {
            GameServiceScoresAnswer answer;
            answer.error = EmbeddedGameServiceNotSignedIn;
            if (done) done(answer);
        });
        return;
    }
    // The scope is either the all-time constant or the start day of the current week, the same
    // value ReportScore passes for a new score.
    const int64_t scope = leaderboard.timeScope == LeaderboardTimeScope::AllTime
                              ? GameServiceStore::AllTimeScope
                              : GameServiceStore::WeekStartDay(clock_.NowTicks());
    Post([leaderboard, scope, id = player_.playerId, done = std::move(done)](GameServiceStore& store) {
        // Held by shared pointer because std::function needs a copyable closure; copying it then
        // copies a pointer, not the score lists.
        auto answer = std::make_shared<GameServiceScoresAnswer>();
        std::vector<GameServiceScore> top;
        std::optional<GameServiceScore> own;
        // A negative maxResults is raised to 0, so -5 asks for no top rows.
        if (store.LoadScores(leaderboard.id, scope, std::max(leaderboard.maxResults, 0), id, top, own)) {
            answer->scores = std::move(top);
            answer->localPlayerScore = std::move(own);
        } else {
            answer->error = EmbeddedGameServiceUnreadable;
        }
        return std::function<void()>([answer, done] {
            if (done) done(*answer);
        });
    });
}

void EmbeddedGameService::LoadAchievements(AchievementsCallback done) {
    if (!signedIn_) {
        Answer([done = std::move(done)] {
            GameServiceAchievementsAnswer answer;
            answer.error = EmbeddedGameServiceNotSignedIn;
            if (done) done(answer);
        });
        return;
    }
    // The registered ids are copied into the job, so the worker reads no member of the service.
    Post([ids = registeredAchievements_, id = player_.playerId,
          done = std::move(done)](GameServiceStore& store) {
        auto answer = std::make_shared<GameServiceAchievementsAnswer>();
        std::vector<GameServiceAchievement> achievements;
        if (store.LoadAchievements(id, ids, achievements))
            answer->achievements = std::move(achievements);
        else
            answer->error = EmbeddedGameServiceUnreadable;
        return std::function<void()>([answer, done] {
            if (done) done(*answer);
        });
    });
}

void EmbeddedGameService::ReportAchievement(const GameServiceAchievement& achievement) {
    // Progress made while signed out is not the player's to keep.
    if (!signedIn_) return;
    // Keeps the stored percentage between 0 and 100: 130 becomes 100 and -5 becomes 0.
    const double percent = std::clamp(achievement.percentCompleted, 0.0, 100.0);
    // Nobody is told the outcome: the store's result is ignored and the empty function queues no
    // answer.
    Post([id = player_.playerId, achievementId = achievement.id, percent](GameServiceStore& store) {
        store.ReportAchievement(id, achievementId, percent);
        return std::function<void()>();
    });
}

}  // namespace rt
