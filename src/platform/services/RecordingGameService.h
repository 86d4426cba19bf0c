#pragma once
// A game service for tests: keeps every call in order.
#include <cstdint>
#include <vector>

#include "platform/services/GameService.h"

namespace rt {

class RecordingGameService final : public GameService {
public:
    void ReportScore(int64_t score) override { reportedScores.push_back(score); }
    void SubmitAchievementPlayCount(double totalPlayCount) override {
        submittedPlayCounts.push_back(totalPlayCount);
    }

    std::vector<int64_t> reportedScores;
    std::vector<double> submittedPlayCounts;
};

}  // namespace rt
