// A daily challenge that completes during play (the coin challenge, at a coin picked up on the
// road) changes its state, tells the screen and sends its "Progress" event without touching the
// heap in that frame: the keys and the event's parts are ready before play begins.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "daily/KZDailyChallengeManager.h"
#include "data/KZDataManager.h"
#include "flow/KZGameManager.h"
#include "platform/core/LocalClock.h"
#include "platform/driver/Driver.h"
#include "support/AllocationCounter.h"
#include "support/AnalyticsEvents.h"
#include "support/GameFixture.h"

namespace {

class ChallengeCompletedInPlayTest : public rt::test::GameFixture {
protected:
    // Today's pair is the coin challenge (goal 2) and the score total, both untouched.
    void PresetCoinChallenge() {
        rt::PreferenceStore& prefs = game->GetData().PreferenceStoreFile();
        prefs.SetInt(
            KZDailyChallengeManager::strDay,
            static_cast<int>(KZDailyChallengeManager::DayNumber(rt::LocalClock::System().NowTicks())));
        prefs.SetString(KZDailyChallengeManager::strTodayOrder, "2,0");
        for (int i = 0; i < KZDailyChallengeManager::TypeCount; ++i) {
            const std::string name(ToString(static_cast<KZChallengeType>(i)));
            prefs.SetInt(std::string(KZDailyChallengeManager::strStatePrefix) + name,
                         i == 2 || i == 0 ? 0 : -1);
            prefs.SetInt(std::string(KZDailyChallengeManager::strGoalPrefix) + name, i == 2 ? 2 : 1000);
            prefs.SetInt(std::string(KZDailyChallengeManager::strOngoingPrefix) + name, 0);
        }
    }
    nlohmann::json Get(const std::string& names) {
        return nlohmann::json::parse(driver->Execute("get " + names));
    }

    std::unique_ptr<rt::Driver> driver;
};

TEST_F(ChallengeCompletedInPlayTest, TheFrameItCompletesInAllocatesNothing) {
    RT_SKIP_WITHOUT_POOLS();
    driver.reset();
    driver = std::make_unique<rt::Driver>(game->GetEngine());
    driver->Execute("wait 6");  // the save is open and today's first draw is made
    PresetCoinChallenge();
    driver.reset();
    RestartGame();
    driver = std::make_unique<rt::Driver>(game->GetEngine());
    game->AddDriverCommands(*driver);
    driver->Execute("wait 6");
    KZDailyChallengeManager& daily = *KZDailyChallengeManager::Instance();
    ASSERT_EQ(daily.GetChallengeState(KZChallengeType::CoinPlayTotal), KZChallengeState::Ongoing);
    driver->Execute("tap Infinity Btn");
    driver->Execute("wait 2.4");
    for (int i = 0; i < 30 && Get("timeScale")["timeScale"] == 0.0; ++i)
        driver->Execute("tap Close Btn");  // the first run's tutorial card
    driver->Execute("frames 30");
    ASSERT_EQ(Get("state")["state"], "Play");

    KZDataManager& data = game->GetData();
    data.AddCoin(1);  // the first coin of the run: not done yet
    EXPECT_EQ(daily.GetChallengeState(KZChallengeType::CoinPlayTotal), KZChallengeState::Ongoing);
    rt::test::AllocationCounter counter;
    counter.Start();
    data.AddCoin(1);  // the second: the goal
    counter.Stop();
    EXPECT_EQ(daily.GetChallengeState(KZChallengeType::CoinPlayTotal), KZChallengeState::Success);
    EXPECT_EQ(counter.Count(), 0) << counter.Bytes() << " bytes";

    const auto events = rt::test::ReadAnalyticsEvents(dir / "data");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(),
              (nlohmann::json{
                  {"event", "Progress"},
                  {"params", {{"ChallengeType", "CoinPlayTotal"}, {"UserLevel", data.GetUserLevel()}}}}));
}

}  // namespace
