#pragma once
// What the score accounting posts (the endless score, the play count, the characters owned),
// handed to KZGameServiceManager when the scene has one. The save data are made before the
// scene, so they hold this rather than the manager itself.
#include "platform/services/GameService.h"

class KZGameServiceReports final : public rt::GameService {
public:
    void ReportScore(int64_t score) override;
    void SubmitAchievementPlayCount(double totalPlayCount) override;
    void SubmitAchievementFaceUnlock(int unlockedCount) override;
    void SubmitAchievementFlagUnlock(int unlockedCount) override;
    void SubmitAchievementPatternUnlock(int unlockedCount) override;
};
