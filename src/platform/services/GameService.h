#pragma once
// The platform's game service as the game's score accounting uses it: the endless-mode score
// goes to the score leaderboard, the all-time play count to the play-count achievements, the
// number of characters owned of each kind to that kind's collection achievement.
// Leaderboard and achievement identifiers, sign-in and availability are the concern of the
// implementation behind this: in the game, KZGameServiceReports hands every call to
// KZGameServiceManager, the one class that talks to the platform's service (GameServicePlatform).
#include <cstdint>

namespace rt {

class GameService {
public:
    virtual ~GameService() = default;

    virtual void ReportScore(int64_t score) = 0;
    virtual void SubmitAchievementPlayCount(double totalPlayCount) = 0;
    virtual void SubmitAchievementFaceUnlock(int unlockedCount) = 0;
    virtual void SubmitAchievementFlagUnlock(int unlockedCount) = 0;
    virtual void SubmitAchievementPatternUnlock(int unlockedCount) = 0;
};

}  // namespace rt
