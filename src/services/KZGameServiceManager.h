#pragma once
// The only class that talks to the platform's game service: it signs the player in at start-up,
// posts the endless-mode score, keeps the player's own all-time entry and the weekly top four
// (a chain of two loads after sign-in and after every score posted), reports the eight
// achievements and signs the player out. Every call is asynchronous; the answers arrive on the
// main loop. With no service (none set), every call does nothing.
#include <map>
#include <optional>
#include <string>

#include "platform/core/Singleton.h"
#include "platform/scene/Behaviour.h"
#include "platform/services/GameServicePlatform.h"

class KZGameServiceManager : public rt::Behaviour, public rt::Singleton<KZGameServiceManager> {
public:
    static constexpr const char* leaderboardIDScore = "cubetrek.score";
    static constexpr const char* achievementID10Times = "cubetrek.10times";
    static constexpr const char* achievementID20Times = "cubetrek.20times";
    static constexpr const char* achievementID40Times = "cubetrek.40times";
    static constexpr const char* achievementID80Times = "cubetrek.80times";
    static constexpr const char* achievementID160Times = "cubetrek.160times";
    static constexpr const char* achievementIDCharacterPattern = "cubetrek.character.pattern";
    static constexpr const char* achievementIDCharacterFace = "cubetrek.character.face";
    static constexpr const char* achievementIDCharacterFlag = "cubetrek.character.flag";
    // Ranks above this are kept as this.
    static constexpr int MaxRank = 999999;
    // The weekly list's length.
    static constexpr int WeeklyTopCount = 4;
    static constexpr int PatternCount = 30;
    static constexpr int FaceCount = 30;
    static constexpr int FlagCount = 50;

    // Every achievement identifier, in the order the achievement screen lists them.
    static constexpr const char* AllAchievementIDs[] = {
        achievementID10Times,       achievementID20Times,      achievementID40Times,
        achievementID80Times,       achievementID160Times,     achievementIDCharacterPattern,
        achievementIDCharacterFace, achievementIDCharacterFlag};

    // The service's leaderboard object for leaderboardIDScore: made at a successful sign-in.
    std::optional<rt::GameServiceLeaderboard> leaderboardScore;
    bool isLoadingLeaderboardData = false;
    std::map<std::string, rt::GameServiceAchievement> dicAchievement;

    ~KZGameServiceManager() override { *alive_ = false; }
    void Create();
    bool IsAvailable() const;
    bool IsAuthenticated() const;
    void SignIn();
    void SignOut();
    void ClearSavedData();
    void LoadUserBestScore();
    void ShowLeaderboardScore();
    void ReportScore(long score);
    void LoadAchievements();
    void ShowAchievements();
    void SubmitAchievementPlayCount(double totalPlayCount);
    void SubmitAchievementPatternUnlock(int unlockCount);
    void SubmitAchievementFaceUnlock(int unlockCount);
    void SubmitAchievementFlagUnlock(int unlockCount);
    void SubmitIncrementalAchievement(const std::string& id, double progressPercentage);
    void SubmitAchievement(const std::string& id, double progressPercentage);

private:
    static rt::GameServicePlatform* Service() { return rt::GameServicePlatform::Current(); }
    void OnLoadGlobalTopScoresFinished(const rt::GameServiceScoresAnswer& answer);
    void OnLoadWeeklyTopScoresFinished(const rt::GameServiceScoresAnswer& answer);
    // Answers that come back after this manager is gone (a test's game ended) are dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
