// The continue offer in the whole game: a coin continue, too few coins, and the video button
// while no video (or, through the video source the ad manager will fill, a video) is ready.
#include <gtest/gtest.h>

#include <vector>

#include "ResultGameFixture.h"
#include "flow/KZPlayManager.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/KZUIContainer.h"
#include "ui/KZUIScenePanel.h"
#include "ui/navi/KZUINaviCoinContainer.h"
#include "ui/result/KZUIResultContinueContainer.h"
#include "ui/result/KZUIResultContinueVideoADBtn.h"

namespace result_test {
namespace {

// A stand-in for the rewarded-video manager: counts the questions, and a video that is shown
// plays to its end at once (which pays the free continue).
struct FakeRewardVideo {
    static inline int hasAdCalls = 0;
    static inline int showAdCalls = 0;
    static inline bool ready = false;
    static bool HasAd() {
        ++hasAdCalls;
        return ready;
    }
    static void ShowAd() {
        ++showAdCalls;
        KZGameManager::Instance()->ContinuePlayState(0);
    }
};

class KZUIResultContinueContainerTest : public ResultGameFixture {
protected:
    KZUIResultContinueContainerTest() {
        FakeRewardVideo::hasAdCalls = FakeRewardVideo::showAdCalls = 0;
        FakeRewardVideo::ready = false;
    }
    ~KZUIResultContinueContainerTest() override { KZUIResultContinueVideoADBtn::rewardVideoSource = {}; }
    void UseFakeRewardVideo() {
        KZUIResultContinueVideoADBtn::rewardVideoSource = {&FakeRewardVideo::HasAd, &FakeRewardVideo::ShowAd};
    }
    // After a continue: back in play, in time for the next death.
    void PlayOnAfterContinue() {
        ASSERT_EQ(State(), "ResultEnd");
        Run("wait 0.3");
        ASSERT_EQ(State(), "PlayBegin");
        Run("wait 2");
        ASSERT_EQ(State(), "Play");
    }
    int Coins() { return Run("get coins")["coins"]; }
    // The prices of the "Continue" events sent so far.
    std::vector<int> ContinuePrices() {
        std::vector<int> prices;
        for (const nlohmann::json& e : Events())
            if (e["event"] == "Continue") prices.push_back(e["params"]["price"]);
        return prices;
    }
};

TEST_F(KZUIResultContinueContainerTest, CoinContinueTakesThePriceKeepsWaveAndScoreAndIsUsedUp) {
    StartFirstRun();
    Data()->AddCoin(150);
    KZPlayManager::Instance()->StartPlayWaveEndMode();  // into wave 2
    Data()->AddCurrentScore(17);
    const int64_t score = Data()->GetCurrentScore();
    DieAndReachResult();
    EXPECT_FALSE(Covered("Coin Btn"));
    ASSERT_EQ(Run("tap Coin Btn")["hit"], "Coin Btn");
    EXPECT_EQ(Coins(), 50);
    EXPECT_EQ(Manager()->continueCount, 1);
    EXPECT_EQ(Panel()->continueContainer->canvasGroup->interactable, false)
        << "a second tap while the screen fades out cannot pay again";
    Run("tap Coin Btn");
    EXPECT_EQ(Coins(), 50);
    EXPECT_EQ(ContinuePrices(), std::vector<int>{100}) << "the continue is reported with its price";
    PlayOnAfterContinue();
    EXPECT_EQ(Run("get wave")["wave"], 2) << "the run goes on in the same wave";
    EXPECT_EQ(Data()->GetCurrentScore(), score) << "with the same score";

    DieAndReachResult();
    EXPECT_TRUE(Covered("Coin Btn"));
    EXPECT_TRUE(Covered("Reward Video Btn"));
    Run("tap Coin Btn");
    EXPECT_EQ(Coins(), 50) << "one continue per run";
    EXPECT_EQ(State(), "Result");
}

// With 99 coins and no ad service in the game, neither button continues.
TEST_F(KZUIResultContinueContainerTest, TooFewCoinsAndNoVideoContinueNothing) {
    StartFirstRun();
    Data()->AddCoin(99);
    DieAndReachResult();
    KZUINaviCoinContainer* counter = KZUINaviCoinContainer::Instance();
    ASSERT_EQ(counter->uniqueIdFocusLackCoinCount, -1);
    const int warnings = Played("uiClickWarning");
    Run("tap Coin Btn");
    EXPECT_EQ(Coins(), 99) << "nothing is deducted";
    EXPECT_NE(counter->uniqueIdFocusLackCoinCount, -1) << "the coin counter plays its lack animation";
    // The shop opens as from the navigation bar: over the result screen, or, while the game has
    // no shop screen, the shop button's warning.
    if (KZUIContainer::Instance()->shopPanel != nullptr) {
        EXPECT_TRUE(KZUIContainer::Instance()->shopPanel->IsShown());
        Run("key escape");
        Run("wait 0.5");
    } else {
        EXPECT_EQ(Played("uiClickWarning"), warnings + 1);
    }

    EXPECT_TRUE(Covered("Reward Video Btn"));
    EXPECT_TRUE(Panel()->continueContainer->rewardVideoBtn->IsRoutineRunning("EnuCheckHasVideo"));
    Run("tap Reward Video Btn");
    EXPECT_EQ(State(), "Result");
    EXPECT_EQ(Manager()->continueCount, 0);
}

TEST_F(KZUIResultContinueContainerTest, VideoButtonAsksEverySecondUntilAVideoIsReady) {
    UseFakeRewardVideo();
    StartFirstRun();
    DieAndReachResultBegin();
    ASSERT_TRUE(WaitUntil(2.0, [] { return FakeRewardVideo::hasAdCalls > 0; }));
    const int first = FakeRewardVideo::hasAdCalls;
    Run("wait 3.05");
    EXPECT_EQ(FakeRewardVideo::hasAdCalls - first, 3) << "once a second";
    EXPECT_TRUE(Covered("Reward Video Btn"));

    FakeRewardVideo::ready = true;
    Run("wait 1");
    EXPECT_FALSE(Covered("Reward Video Btn")) << "a video that arrives while the screen shows";
    ASSERT_EQ(Run("tap Reward Video Btn")["hit"], "Reward Video Btn");
    EXPECT_EQ(FakeRewardVideo::showAdCalls, 1);
    EXPECT_EQ(Manager()->rewardVideoContinueCount, 1);
    EXPECT_EQ(ContinuePrices(), std::vector<int>{0}) << "a video continue is reported at price 0";
    PlayOnAfterContinue();

    // After a video continue the coin button is used up too, and nobody asks for a video.
    Data()->AddCoin(500);
    const int asked = FakeRewardVideo::hasAdCalls;
    DieAndReachResult();
    EXPECT_TRUE(Covered("Coin Btn"));
    EXPECT_TRUE(Covered("Reward Video Btn"));
    EXPECT_EQ(FakeRewardVideo::hasAdCalls, asked);
    Run("tap Reward Video Btn");
    Run("tap Coin Btn");
    EXPECT_EQ(FakeRewardVideo::showAdCalls, 1);
    EXPECT_EQ(Coins(), 500);
}

}  // namespace
}  // namespace result_test
