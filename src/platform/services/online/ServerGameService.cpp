/*
 * Keeps finished scores, achievement progress and a new display name in a file-backed queue until
 * the server takes them or refuses them for good, and reads the leaderboard and achievement list
 * back. A report changes the queue under mutex_, then posts a task through session_.Http().After
 * that writes the file and gets the sending going. Pump has at most one request of each kind under
 * way; the answer removes what is settled and writes the file again. mutex_ guards scores_,
 * achievements_ and pendingName_, while the in-flight flags and waiting_ are used without it, so
 * they belong in the posted tasks and the answers.
 */
#include "platform/services/online/ServerGameService.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "platform/services/GameServicePlayer.h"
#include "platform/storage/DataDirectory.h"

namespace rt {

namespace {

const char* const ServerGameServiceNotSignedIn = "the player is not signed in to the game service";
constexpr int64_t ServerGameServiceMaxRunMs = 86400000;

// Wall-clock time, so it can repeat or jump back when the clock is set; ReportScore corrects for
// that before using it as a run's moment.
int64_t ServerGameServiceNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A 4xx other than a rate limit: the server will never take it, so it is not sent again.
bool ServerGameServiceRefusedForGood(long status) {
    // 404 gives true and drops the entry; 401, 429, 500 and anything below 400 give false, so the
    // entry stays queued for another try.
    return status >= 400 && status < 500 && status != 401 && status != 429;
}

// A run past the runs a minute a player can make stays past it however often it is sent (the
// limit counts the runs before its own end); other 429s pass with time.
bool ServerGameServiceScoreRefusedForGood(long status, const nlohmann::json& answer) {
    return ServerGameServiceRefusedForGood(status) ||
           (status == 429 && answer.is_object() && OnlineJsonText(answer, "error") == "too_many_scores");
}

}  // namespace

ServerGameService::ServerGameService(OnlineSession& session, std::vector<std::string> registeredAchievements,
                                     std::function<int64_t()> runMilliseconds)
    : HostedGameService(std::move(registeredAchievements)),
      session_(session),
      runMilliseconds_(std::move(runMilliseconds)),
      file_(DataDirectory::Join(session.DataDirectory(), FileName)) {
    // The account's name goes in first so that Load can replace it with a rename still waiting in
    // the file.
    name_ = session_.Account().name;
    Load();
    // Joining the session comes last: from then on it may call Pump, which needs the queue already
    // loaded. Load can therefore fill the queue without taking mutex_.
    session_.AddPart(this);
}

ServerGameService::~ServerGameService() {
    // The session's tasks and answers hold a bare this, so it is stopped before any member goes
    // away, and the last Persist then writes the final state of the queue.
    session_.Stop();
    Persist();
}

// Fills the queue from the file. A missing or wrongly typed section is skipped, so a first start
// simply begins with an empty queue.
void ServerGameService::Load() {
    std::string why;
    const nlohmann::json content = file_.Read(why);
    if (!why.empty())
        Log::Error("online scores: \"" + file_.Path() + "\" cannot be read (" + why +
                   "); the scores that waited in it are lost");
    if (content.contains("scores") && content["scores"].is_array())
        for (const auto& entry : content["scores"]) {
            if (!entry.is_object()) continue;
            QueuedScore score;
            score.score = OnlineJsonInt(entry, "score", 0);
            score.runMs = OnlineJsonInt(entry, "runMs", 1);
            score.playedAtMs = OnlineJsonInt(entry, "playedAt", 0);
            // Ids are not stored in the file; they are dealt anew at each start and only tie a
            // queued score to its callback and its answer within this run.
            score.id = nextId_++;
            // Raising the last moment to the newest stored one keeps later runs after the stored
            // ones, even if the clock was set back between two starts.
            lastPlayedAtMs_ = std::max(lastPlayedAtMs_, score.playedAtMs);
            scores_.push_back(score);
        }
    if (content.contains("achievements") && content["achievements"].is_object())
        for (const auto& [id, percent] : content["achievements"].items())
            if (percent.is_number()) achievements_[id] = percent.get<double>();
    pendingName_ = OnlineJsonText(content, "name");
    if (!pendingName_.empty()) name_ = pendingName_;
}

// Writes the whole queue each time, so a failed write is made good by the next one. The content is
// copied under mutex_ but written after its release, so a thread reporting a score does not wait
// for the disk. Callbacks are not stored: a score sent after a restart has nobody to tell.
void ServerGameService::Persist() {
    nlohmann::json content = nlohmann::json::object();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        nlohmann::json scores = nlohmann::json::array();
        for (const QueuedScore& score : scores_)
            scores.push_back(
                {{"score", score.score}, {"runMs", score.runMs}, {"playedAt", score.playedAtMs}});
        content["scores"] = std::move(scores);
        content["achievements"] = achievements_;
        if (!pendingName_.empty()) content["name"] = pendingName_;
    }
    std::string why;
    if (!file_.Write(content, why))
        session_.Say(LogLevel::Error, "online scores: \"" + file_.Path() + "\" cannot be written (" + why +
                                          "); the scores that wait are kept in memory and tried again");
}

// A score being sent still counts, because it leaves the queue only once its answer has settled
// it.
size_t ServerGameService::QueuedScoreCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return scores_.size();
}

std::string ServerGameService::LocalPlayerId() const {
    return signedIn_ ? session_.Account().playerId : std::string();
}

std::string ServerGameService::LocalPlayerDisplayName() const {
    if (!signedIn_) return std::string();
    return name_.empty() ? session_.Account().name : name_;
}

void ServerGameService::Authenticate(ResultCallback done) {
    session_.WhenRegistered([this, done = std::move(done)](bool success, const std::string& error) {
        if (success) {
            signedIn_ = true;
            // Only an empty name is filled, so a rename made before registration finished is not
            // overwritten by the account's name.
            if (name_.empty()) name_ = session_.Account().name;
        }
        if (done) done(success, error);
    });
}

void ServerGameService::SignOut(ResultCallback done) {
    Answer([this, done = std::move(done)] {
        // Only this flag changes. The queue stays, and Pump looks at session_.Ready() rather than
        // at signedIn_, so waiting scores still go out after a sign-out.
        signedIn_ = false;
        if (done) done(true, std::string());
    });
}

// Returns true when the cleaned name is accepted here, not when the server has it. name_ is what
// the game shows at once; pendingName_ is what still has to be sent, and a second rename simply
// replaces the first.
bool ServerGameService::SetLocalPlayerDisplayName(const std::string& name) {
    const std::string cleaned = GameServicePlayer::CleanName(name);
    if (cleaned.empty()) return false;
    name_ = cleaned;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pendingName_ = cleaned;
    }
    session_.Http().After(0.0, [this] {
        Persist();
        session_.Wake();
    });
    return true;
}

void ServerGameService::ReportScore(const std::string& leaderboardId, int64_t score, ResultCallback done) {
    // Queued even before the first sign-in got through: the device registers when the server
    // answers, and the run counts then on the board of its week.
    QueuedScore queued;
    queued.score = score;
    // Without a run timer the length is 1 ms. Otherwise it is held between 1 ms and 86400000 ms
    // (24 hours), so a timer reading 0 is sent as 1.
    queued.runMs =
        std::clamp<int64_t>(runMilliseconds_ ? runMilliseconds_() : 1, 1, ServerGameServiceMaxRunMs);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Each run its own moment, in the order played: the server tells a run sent again (its
        // answer lost) from a new one by it.
        queued.playedAtMs = std::max(ServerGameServiceNowMs(), lastPlayedAtMs_ + 1);
        lastPlayedAtMs_ = queued.playedAtMs;
        queued.id = nextId_++;
        // A full queue gives up its oldest score to make room for the new one. That may be the one
        // being sent, which is why SendScore compares ids before removing anything.
        if (scores_.size() >= MaxQueuedScores) scores_.erase(scores_.begin());
        scores_.push_back(queued);
    }
    session_.Http().After(0.0, [this, id = queued.id, done = std::move(done)]() mutable {
        // The callback is stored before Pump so that the answer to this score can find it, and the
        // file is written before sending so that the score outlives a crash during the request.
        if (done) waiting_[id] = std::move(done);
        Persist();
        Pump();
    });
}

// May be called at any time and as often as wanted: each sender returns at once when its request
// is under way or it has nothing to send. The three kinds are independent, so a stuck score does
// not hold back the name.
void ServerGameService::Pump() {
    if (!session_.Ready()) return;
    SendScore();
    SendAchievements();
    SendName();
}

// Sends the oldest score, one at a time. It stays in the queue during the request and is removed
// only when taken or refused for good, so a lost answer leads to the same score, with the same
// playedAt, being sent again.
void ServerGameService::SendScore() {
    if (scoreInFlight_) return;
    QueuedScore head;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (scores_.empty()) return;
        head = scores_.front();
    }
    scoreInFlight_ = true;
    const nlohmann::json body{{"score", head.score}, {"runMs", head.runMs}, {"playedAt", head.playedAtMs}};
    session_.Call(
        "POST", "/v1/scores", &body,
        [this, head](const HttpResponse& response, const nlohmann::json& answer) {
            scoreInFlight_ = false;
            const bool taken = response.status == 200 || response.status == 201;
            const bool refused = ServerGameServiceScoreRefusedForGood(response.status, answer);
            ResultCallback done;
            // The callback is used up by the first answer, whatever it is. If that answer says the
            // score still waits, a later successful send is not reported to the caller.
            if (auto it = waiting_.find(head.id); it != waiting_.end()) {
                done = std::move(it->second);
                waiting_.erase(it);
            }
            if (taken || refused) {
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    // If score 5 was dropped from a full queue while it was being sent, the front
                    // is now 6, and removing it unchecked would lose a score that was never sent.
                    if (!scores_.empty() && scores_.front().id == head.id) scores_.erase(scores_.begin());
                }
                Persist();
                if (refused)
                    session_.Say(LogLevel::Error, "online scores: the server refused a score of " +
                                                      std::to_string(head.score) + " (" +
                                                      OnlineSession::Reason(response, answer) +
                                                      "); it is not sent again");
            } else if (response.status == 429) {
                // A rate limit that passes with time gets its own retry in 5 seconds. Other
                // temporary failures schedule nothing here and wait for the next Pump.
                session_.PumpLater(5.0);
            }
            if (done) {
                const std::string error =
                    taken ? std::string()
                    : refused
                        ? "the server refused the score (" + OnlineSession::Reason(response, answer) + ")"
                        : "the score waits to be sent (" + OnlineSession::Reason(response, answer) + ")";
                Answer([done = std::move(done), taken, error] { done(taken, error); });
            }
            // The next score follows at once only when this one is settled; doing so after a
            // failure would repeat the same request without a pause.
            if (taken || refused) Pump();
        });
}

// Sends all waiting progress in one request and keeps a copy of what was sent, to compare with the
// queue when the answer comes. A refusal for good drops the sent entries just as success does.
void ServerGameService::SendAchievements() {
    if (achievementsInFlight_) return;
    nlohmann::json sent = nlohmann::json::object();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (achievements_.empty()) return;
        sent = achievements_;
    }
    achievementsInFlight_ = true;
    const nlohmann::json body{{"achievements", sent}};
    session_.Call("POST", "/v1/achievements", &body,
                  [this, sent](const HttpResponse& response, const nlohmann::json& answer) {
                      achievementsInFlight_ = false;
                      if (response.status == 200 || ServerGameServiceRefusedForGood(response.status)) {
                          if (response.status != 200)
                              session_.Say(LogLevel::Error,
                                           "online achievements: the server refused progress (" +
                                               OnlineSession::Reason(response, answer) + ")");
                          {
                              std::lock_guard<std::mutex> lock(mutex_);
                              for (const auto& [id, percent] : sent.items()) {
                                  auto it = achievements_.find(id);
                                  // Progress made during the request must survive: if 40 was sent
                                  // and the queue now holds 60, the entry stays for a later Pump;
                                  // if it still holds 40, it is removed.
                                  if (it != achievements_.end() && it->second <= percent.get<double>())
                                      achievements_.erase(it);
                              }
                          }
                          Persist();
                      }
                  });
}

void ServerGameService::SendName() {
    if (nameInFlight_) return;
    std::string name;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        name = pendingName_;
    }
    if (name.empty()) return;
    nameInFlight_ = true;
    const nlohmann::json body{{"name", name}};
    session_.Call("PUT", "/v1/me/name", &body,
                  [this, name](const HttpResponse& response, const nlohmann::json& answer) {
                      nameInFlight_ = false;
                      if (response.status == 200 || ServerGameServiceRefusedForGood(response.status)) {
                          if (response.status != 200)
                              session_.Say(LogLevel::Error,
                                           "online: the server refused the name \"" + name + "\" (" +
                                               OnlineSession::Reason(response, answer) + ")");
                          {
                              std::lock_guard<std::mutex> lock(mutex_);
                              // A newer name set during the request differs from the one sent, so
                              // it stays pending and goes out with a later Pump.
                              if (pendingName_ == name) pendingName_.clear();
                          }
                          Persist();
                      }
                  });
}

void ServerGameService::LoadScores(const GameServiceLeaderboard& leaderboard, ScoresCallback done) {
    if (!signedIn_) {
        Answer([done = std::move(done)] {
            GameServiceScoresAnswer answer;
            answer.error = ServerGameServiceNotSignedIn;
            if (done) done(answer);
        });
        return;
    }
    // The limit asked for stays within 1 to 100, while maxResults below is only kept from being
    // negative. A request for 0 rows thus asks for 1 and keeps none, yet still gets the player's
    // own entry; a request for 250 asks for 100.
    const std::string path = std::string("/v1/leaderboard?scope=") +
                             (leaderboard.timeScope == LeaderboardTimeScope::Week ? "week" : "alltime") +
                             "&limit=" + std::to_string(std::clamp(leaderboard.maxResults, 1, 100));
    const int maxResults = std::max(leaderboard.maxResults, 0);
    // The name as this thread knows it (a rename waiting to be sent included).
    const std::string ownName = LocalPlayerDisplayName();
    session_.Http().After(0.0, [this, path, maxResults, ownName, done = std::move(done)]() mutable {
        const OnlineSession::AccountView account = session_.Account();
        session_.Call("GET", path, nullptr,
                      [this, account, maxResults, ownName, done = std::move(done)](
                          const HttpResponse& response, const nlohmann::json& body) mutable {
                          // Shared ownership lets the closure given to Answer be copied without
                          // copying the rows.
                          auto answer = std::make_shared<GameServiceScoresAnswer>();
                          if (response.status == 200 && body.is_object() && body.contains("top") &&
                              body["top"].is_array()) {
                              std::vector<GameServiceScore> top;
                              for (const auto& row : body["top"]) {
                                  if (!row.is_object() || static_cast<int>(top.size()) >= maxResults)
                                      continue;
                                  top.push_back(GameServiceScore{
                                      OnlineJsonText(row, "playerId"), OnlineJsonText(row, "name"),
                                      OnlineJsonInt(row, "rank", 0), OnlineJsonInt(row, "score", 0)});
                              }
                              answer->scores = std::move(top);
                              if (body.contains("me") && body["me"].is_object())
                                  answer->localPlayerScore = GameServiceScore{
                                      // The player's own entry uses the local name, so a rename
                                      // shows before the server has it; the top rows keep the
                                      // names the server sent.
                                      account.playerId, ownName.empty() ? account.name : ownName,
                                      OnlineJsonInt(body["me"], "rank", 0),
                                      OnlineJsonInt(body["me"], "score", 0)};
                          } else {
                              answer->error = "the leaderboard cannot be loaded from the server (" +
                                              OnlineSession::Reason(response, body) + ")";
                          }
                          Answer([answer, done = std::move(done)] {
                              if (done) done(*answer);
                          });
                      });
    });
}

// Builds the list from the registered ids, not from the server's answer: an id the server lacks
// counts as 0, and one that is not registered here is left out.
void ServerGameService::LoadAchievements(AchievementsCallback done) {
    if (!signedIn_) {
        Answer([done = std::move(done)] {
            GameServiceAchievementsAnswer answer;
            answer.error = ServerGameServiceNotSignedIn;
            if (done) done(answer);
        });
        return;
    }
    session_.Http().After(0.0, [this, done = std::move(done)]() mutable {
        session_.Call(
            "GET", "/v1/achievements", nullptr,
            [this, done = std::move(done)](const HttpResponse& response, const nlohmann::json& body) mutable {
                auto answer = std::make_shared<GameServiceAchievementsAnswer>();
                if (response.status == 200 && body.is_object() && body.contains("achievements") &&
                    body["achievements"].is_object()) {
                    std::vector<GameServiceAchievement> list;
                    const nlohmann::json& stored = body["achievements"];
                    std::lock_guard<std::mutex> lock(mutex_);
                    for (const std::string& id : registeredAchievements_) {
                        double percent =
                            stored.contains(id) && stored[id].is_number() ? stored[id].get<double>() : 0.0;
                        // Progress that waits to be sent is the player's already.
                        if (auto it = achievements_.find(id); it != achievements_.end())
                            percent = std::max(percent, it->second);
                        list.push_back(GameServiceAchievement{id, percent, percent >= 100.0});
                    }
                    answer->achievements = std::move(list);
                } else {
                    answer->error = "the achievements cannot be loaded from the server (" +
                                    OnlineSession::Reason(response, body) + ")";
                }
                Answer([answer, done = std::move(done)] {
                    if (done) done(*answer);
                });
            });
    });
}

// Unlike a score, progress reported while signed out is dropped, not queued.
void ServerGameService::ReportAchievement(const GameServiceAchievement& achievement) {
    if (!signedIn_) return;
    const double percent = std::clamp(achievement.percentCompleted, 0.0, 100.0);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A first report creates the entry at 0 and then raises it. Reports of 60 and then 40
        // leave 60 waiting, but once the 60 has been sent and removed, a later 40 is queued as 40.
        double& kept = achievements_[achievement.id];
        kept = std::max(kept, percent);
    }
    session_.Http().After(0.0, [this] {
        Persist();
        Pump();
    });
}

}  // namespace rt
