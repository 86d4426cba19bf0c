// The continue offer in the whole game: a coin continue, too few coins, and the video button
// while no video is ready, then with one from the simulated network.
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

class KZUIResultContinueContainerTest : public ResultGameFixture {
protected:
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
        EXPECT_EQ(Run("get text Coin Lack")["text"], "Not enough coins") << "the shop says why it opened";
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

// The free continue by video, end to end through the simulated network: the button waits for a
// video, the video plays to its end, and one frame after it closes the run goes on.
TEST_F(KZUIResultContinueContainerTest, VideoButtonWaitsForAVideoAndAWatchedVideoContinuesTheRun) {
    StartFirstRun();
    Data()->AddCurrentScore(23);
    const int64_t score = Data()->GetCurrentScore();
    DieAndReachResult();
    EXPECT_TRUE(Covered("Reward Video Btn")) << "no video has loaded (the networks wait for the test)";
    Run("tap Reward Video Btn");
    EXPECT_EQ(Run("get ads")["ads"]["card"], nullptr) << "a covered button shows nothing";

    ASSERT_EQ(Run("ads load b video")["ok"], true);
    Run("wait 1.05");
    EXPECT_FALSE(Covered("Reward Video Btn"))
        << "a video that arrives while the screen shows, within a second";
    ASSERT_EQ(Run("tap Reward Video Btn")["hit"], "Reward Video Btn");
    nlohmann::json ads = Run("get ads")["ads"];
    EXPECT_EQ(ads["video"]["isShown"], true);
    EXPECT_EQ(ads["video"]["rewardType"], "Continue");
    EXPECT_EQ(ads["card"]["kind"], "RewardedVideo");
    EXPECT_EQ(Run("get music")["music"], "Paused");
    Run("tap Reward Video Btn");
    EXPECT_EQ(Run("get ads")["ads"]["card"]["kind"], "RewardedVideo") << "the card takes the second tap";

    Run("ads complete");
    Run("ads close");
    EXPECT_EQ(State(), "Result") << "the payout waits one frame after the close";
    Run("frames 1");
    EXPECT_EQ(State(), "ResultEnd");
    EXPECT_EQ(Manager()->rewardVideoContinueCount, 1);
    EXPECT_EQ(ContinuePrices(), std::vector<int>{0}) << "a video continue is reported at price 0";
    PlayOnAfterContinue();
    EXPECT_EQ(Data()->GetCurrentScore(), score) << "the run goes on with its score";
    EXPECT_EQ(Run("get music")["music"], "Playing");

    // After a video continue both buttons are used up, even with a video ready.
    Run("ads load b video");
    Data()->AddCoin(500);
    DieAndReachResult();
    Run("wait 1.05");
    EXPECT_TRUE(Covered("Coin Btn"));
    EXPECT_TRUE(Covered("Reward Video Btn"));
    Run("tap Reward Video Btn");
    EXPECT_EQ(Run("get ads")["ads"]["card"], nullptr);
    EXPECT_EQ(Coins(), 500);
}

}  // namespace
}  // namespace result_test
