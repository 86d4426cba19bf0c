// What the daily challenges hand the analytics manager: a start (status Start, 0 %) at each home
// screen for every open challenge with no progress yet, and a completion (Complete, 100 %) when a
// goal is reached; a challenge with some progress sends nothing at home.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DailyGameFixture.h"
#include "services/KZAnalyticsManager.h"

namespace {

class HeardProgress final : public KZAnalytics {
public:
    explicit HeardProgress(std::vector<std::string>& lines) : lines_(lines) {}
    void Progress(std::string_view status, std::string_view type, int level, int percent) override {
        lines_.push_back(std::string(status) + " " + std::string(type) + " L" + std::to_string(level) + " " +
                         std::to_string(percent) + "%");
    }

private:
    std::vector<std::string>& lines_;
};

class ChallengeProgressEventTest : public DailyGameFixture {};

TEST_F(ChallengeProgressEventTest, StartsAtHomeForUntouchedChallengesAndCompletionAtTheGoal) {
    PresetChallenges("1,0");  // best score and score total, goals 1000
    Launch();
    std::vector<std::string> heard;
    KZAnalyticsManager::Instance()->AddAnalytics(std::make_unique<HeardProgress>(heard));
    const std::string level = " L" + std::to_string(Data().GetUserLevel()) + " ";

    Daily().StartHomeBeginState();
    EXPECT_EQ(heard, (std::vector<std::string>{"Start ScoreDailyTotal" + level + "0%",
                                               "Start ScoreDailyBest" + level + "0%"}));
    heard.clear();
    Data().StartHomeEndState();
    Data().AddCurrentScore(600);
    Daily().StartPlayEndState();
    Daily().StartHomeBeginState();
    EXPECT_TRUE(heard.empty()) << "both have progress now: " << heard.front();

    Data().StartHomeEndState();
    Data().AddCurrentScore(1200);
    Daily().StartPlayEndState();
    const std::string after = " L" + std::to_string(Data().GetUserLevel()) + " ";
    EXPECT_EQ(heard, (std::vector<std::string>{"Complete ScoreDailyTotal" + after + "100%",
                                               "Complete ScoreDailyBest" + after + "100%"}));
}

}  // namespace
