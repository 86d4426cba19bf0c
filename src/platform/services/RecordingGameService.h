#pragma once
// A game service for tests: keeps every call in order.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/GameService.h"

namespace rt {

class RecordingGameService final : public GameService {
public:
    void ReportScore(int64_t score) override { reportedScores.push_back(score); }
    void SubmitAchievementPlayCount(double totalPlayCount) override {
        submittedPlayCounts.push_back(totalPlayCount);
    }

    void SubmitAchievementFaceUnlock(int count) override {
        unlockAchievements.push_back("Face " + std::to_string(count));
    }
    void SubmitAchievementFlagUnlock(int count) override {
        unlockAchievements.push_back("Flag " + std::to_string(count));
    }
    void SubmitAchievementPatternUnlock(int count) override {
        unlockAchievements.push_back("Pattern " + std::to_string(count));
    }

    std::vector<int64_t> reportedScores;
    // The collection achievements as "Kind count", in order.
    std::vector<std::string> unlockAchievements;
    std::vector<double> submittedPlayCounts;
};

}  // namespace rt
