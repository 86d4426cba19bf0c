/*
 * Splits a request in two: the request method adds a line to `calls` and parks its callback in a
 * queue, and the matching Answer method later takes the oldest callback and runs it with the
 * test's answer. No callback runs inside the request itself. Availability, sign-in state, player
 * and known achievements are plain fields for the test to set; no method here changes them.
 */
#pragma once
// A game service for tests: every call is written down ("ReportScore cubetrek.score 42",
// "LoadScores cubetrek.score AllTime 1", ...) and its callback kept until the test answers it,
// so a test decides what the service says and when.
#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "platform/services/GameServicePlatform.h"

namespace rt {

class ScriptedGameServicePlatform final : public GameServicePlatform {
public:
    bool available = true;
    // Answering a sign-in or sign-out leaves this as it was, so a test that wants the state to
    // change sets it before calling AnswerResult.
    bool signedIn = false;
    std::string playerId = "me";
    std::string displayName = "Me";
    // Identifiers CreateAchievement knows (empty: every identifier).
    std::vector<std::string> knownAchievements;

    std::vector<std::string> calls;
    std::vector<GameServiceAchievement> reportedAchievements;
    // One queue serves all three kinds, so answers go out in call order: after Authenticate and
    // then ReportScore, the first AnswerResult goes to the sign-in.
    std::deque<ResultCallback> pendingResults;  // Authenticate, SignOut, ReportScore, in order
    std::deque<ScoresCallback> pendingScores;
    std::deque<AchievementsCallback> pendingAchievements;

    bool IsAvailable() const override { return available; }
    bool IsSignedIn() const override { return signedIn; }
    void Authenticate(ResultCallback done) override {
        calls.push_back("Authenticate");
        pendingResults.push_back(std::move(done));
    }
    void SignOut(ResultCallback done) override {
        calls.push_back("SignOut");
        pendingResults.push_back(std::move(done));
    }
    std::string LocalPlayerId() const override { return signedIn ? playerId : std::string(); }
    std::string LocalPlayerDisplayName() const override { return signedIn ? displayName : std::string(); }
    void ReportScore(const std::string& leaderboardId, int64_t score, ResultCallback done) override {
        calls.push_back("ReportScore " + leaderboardId + " " + std::to_string(score));
        pendingResults.push_back(std::move(done));
    }
    void LoadScores(const GameServiceLeaderboard& leaderboard, ScoresCallback done) override {
        // Any scope other than AllTime is written as "Week".
        calls.push_back("LoadScores " + leaderboard.id + " " +
                        (leaderboard.timeScope == LeaderboardTimeScope::AllTime ? "AllTime" : "Week") + " " +
                        std::to_string(leaderboard.maxResults));
        pendingScores.push_back(std::move(done));
    }
    void LoadAchievements(AchievementsCallback done) override {
        calls.push_back("LoadAchievements");
        pendingAchievements.push_back(std::move(done));
    }
    std::optional<GameServiceAchievement> CreateAchievement(const std::string& id) override {
        if (!knownAchievements.empty() &&
            std::find(knownAchievements.begin(), knownAchievements.end(), id) == knownAchievements.end())
            return std::nullopt;
        GameServiceAchievement achievement;
        achievement.id = id;
        return achievement;
    }
    // Goes to `reportedAchievements` and leaves no line in `calls`, so its order relative to other
    // calls is not kept.
    void ReportAchievement(const GameServiceAchievement& achievement) override {
        reportedAchievements.push_back(achievement);
    }
    // The closed callback is neither kept nor run; only the call is noted.
    void ShowLeaderboard(const std::string& leaderboardId, LeaderboardTimeScope, ClosedCallback) override {
        calls.push_back("ShowLeaderboard " + leaderboardId);
    }
    void ShowAchievements(ClosedCallback) override { calls.push_back("ShowAchievements"); }

    // Answers the oldest pending sign-in, sign-out or score report; false when none is pending.
    bool AnswerResult(bool success, const std::string& error = {}) {
        if (pendingResults.empty()) return false;
        // The callback leaves the queue before it runs, so it may make a new request, which then
        // waits its turn for a later answer.
        ResultCallback done = std::move(pendingResults.front());
        pendingResults.pop_front();
        if (done) done(success, error);
        return true;
    }
    bool AnswerScores(const GameServiceScoresAnswer& answer) {
        if (pendingScores.empty()) return false;
        ScoresCallback done = std::move(pendingScores.front());
        pendingScores.pop_front();
        if (done) done(answer);
        return true;
    }
    bool AnswerAchievements(const GameServiceAchievementsAnswer& answer) {
        if (pendingAchievements.empty()) return false;
        AchievementsCallback done = std::move(pendingAchievements.front());
        pendingAchievements.pop_front();
        // An empty callback is skipped, but its request still counts as answered and the result is
        // true.
        if (done) done(answer);
        return true;
    }
};

}  // namespace rt
