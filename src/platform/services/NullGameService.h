#pragma once
// A game service that is never there: every report is dropped. For save data made outside a
// game (tests, tools) that want none.
#include "platform/services/GameService.h"

namespace rt {

class NullGameService final : public GameService {
public:
    void ReportScore(int64_t) override {}
    void SubmitAchievementPlayCount(double) override {}
    void SubmitAchievementFaceUnlock(int) override {}
    void SubmitAchievementFlagUnlock(int) override {}
    void SubmitAchievementPatternUnlock(int) override {}

    static NullGameService& Shared() {
        static NullGameService service;
        return service;
    }
};

}  // namespace rt
