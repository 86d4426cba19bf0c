// Rewarded videos through the simulated networks: what a watched or skipped video pays and when,
// the back key while a full-screen ad is up, and the alternation between the two networks.
#include <gtest/gtest.h>

#include "AdGameFixture.h"
#include "daily/KZUIDailyRewardContentContainer.h"
#include "platform/loop/Engine.h"
#include "platform/services/OpenUrl.h"
#include "platform/services/RecordingAnalyticsService.h"
#include "platform/services/SimAdNetworkB.h"
#include "ui/navi/KZUINaviCoinContainer.h"

namespace ads_test {
namespace {

class RewardVideoTest : public AdGameFixture {
protected:
    int Coins() { return Run("get coins")["coins"]; }
    int Clicks() { return Run("get sounds")["sounds"]["uiClickNormal"]; }
    int BuyCoinSounds() { return Run("get sounds")["sounds"]["buyCoin"]; }
    static bool CoinsCounting() { return KZUINaviCoinContainer::Instance()->uniqueIdSetCurrCoin != -1; }
};

// A skipped video (either network) pays nothing; the blocker and the music wait one frame after
// the close, then the blocker drops and the music goes on.
TEST_F(RewardVideoTest, AVideoClosedEarlyPaysNothingAndReleasesTheScreenOneFrameLater) {
    ReachHome();
    for (const char* network : {"a", "b"}) {
        SCOPED_TRACE(network);
        const int coins = Coins();
        ShowVideo(network, KZAdRewardType::ShopCoin, KZAdPlacement::Shop);
        EXPECT_EQ(Video()->shownADFrame->NetworkName(), std::string(1, static_cast<char>(network[0] - 32)));
        EXPECT_TRUE(Video()->isShown);
        EXPECT_TRUE(Blocked());
        EXPECT_EQ(Music(), "Paused");
        Run("wait 2");
        ASSERT_EQ(Run("ads skip")["ok"], true);
        EXPECT_FALSE(Video()->isShown);
        EXPECT_TRUE(Blocked()) << "not in the frame of the close";
        EXPECT_EQ(Music(), "Paused");
        Run("frames 1");
        EXPECT_FALSE(Blocked());
        EXPECT_EQ(Music(), "Playing");
        EXPECT_FALSE(Video()->isCompleted);
        Run("wait 1");
        EXPECT_EQ(Coins(), coins);
        EXPECT_FALSE(CoinsCounting());
    }
}

// Watched to the end: shop coins 5 to 50 counted up on the bar with the buy-coin sound; the
// daily reward's video pays no coins but takes its 3 hours off the wait; the sudden offer pays
// the amount it showed.
TEST_F(RewardVideoTest, AWatchedVideoPaysByItsRewardTypeOneFrameAfterTheClose) {
    ReachHome();
    const int coins = Coins();
    const int sounds = BuyCoinSounds();
    ShowVideo("b", KZAdRewardType::ShopCoin, KZAdPlacement::Shop);
    Run("ads complete");
    EXPECT_EQ(Ads()["card"]["watched"], true);
    Run("ads close");
    EXPECT_EQ(Coins(), coins) << "nothing before the deferred close";
    Run("frames 1");
    const int shop = Coins() - coins;
    EXPECT_GE(shop, KZDataManager::MinRewardADShopCoinCount);
    EXPECT_LE(shop, KZDataManager::MaxRewardADShopCoinCount);
    EXPECT_TRUE(CoinsCounting());
    EXPECT_EQ(BuyCoinSounds(), sounds + 1);
    Run("wait 2");  // the count-up ends

    const std::string key = std::string(KZDataManager::strDailyRewardDatePrefix) + "1";
    constexpr int64_t Waiting = 639000000000000000;  // a day in 2025: the reward is waiting
    Data()->SetDailyRewardStartDate(key, Waiting);
    const int64_t start = Data()->GetDailyRewardStartDate(key);
    ShowVideo("a", KZAdRewardType::DailyRewardDelay_1, KZAdPlacement::DailyRewardDelay);
    Run("ads complete");
    Run("ads close");
    Run("frames 1");
    EXPECT_EQ(Coins(), coins + shop) << "a daily reward video pays no coins";
    EXPECT_FALSE(CoinsCounting());
    EXPECT_EQ(BuyCoinSounds(), sounds + 1);
    constexpr int64_t TicksPerSecond = 10000000;
    EXPECT_EQ(start - Data()->GetDailyRewardStartDate(key),
              static_cast<int64_t>(KZDataManager::DailyRewardAdReduceTime_1) * TicksPerSecond)
        << "the wait is 3 hours shorter";

    Data()->currSuddenRewardADCoinCount = 77;
    ShowVideo("b", KZAdRewardType::SuddenReward, KZAdPlacement::SuddenReward);
    Run("ads complete");
    Run("ads close");
    Run("frames 1");
    EXPECT_EQ(Coins(), coins + shop + 77);
    EXPECT_TRUE(CoinsCounting());
}

// While a full-screen ad is up the back key is the ad's: the home screen does not quit, and no
// click sounds. Once it has closed the key is the game's again.
TEST_F(RewardVideoTest, TheBackKeyIsIgnoredWhileAFullScreenAdIsUp) {
    ReachHome();
    const int clicks = Clicks();
    ShowVideo("a", KZAdRewardType::ShopCoin, KZAdPlacement::Shop);
    EXPECT_EQ(Music(), "Paused");
    Run("key escape");
    EXPECT_FALSE(game->GetEngine().QuitRequested());
    EXPECT_EQ(Clicks(), clicks);
    Run("wait 4");
    EXPECT_FALSE(Blocked()) << "the blocker drops by itself after 3 s";
    Run("key escape");
    EXPECT_FALSE(game->GetEngine().QuitRequested()) << "the video is still on screen";
    Run("ads skip");
    Run("frames 1");

    // The interstitial too.
    LoadFirstInterstitial();
    Interstitial()->showRequestCount = KZADInterstitialManager::MinShowRequestCount + 1;
    Interstitial()->lastAdShownTime = -1000.0f;
    ASSERT_TRUE(Interstitial()->HasAd());
    Interstitial()->ShowAd(KZAdPlacement::Home);
    ASSERT_EQ(Ads()["card"]["kind"], "Interstitial");
    Run("key escape");
    EXPECT_FALSE(game->GetEngine().QuitRequested());
    EXPECT_EQ(Run("ads close")["ok"], false) << "an interstitial closes only after its countdown";
    EXPECT_EQ(Music(), "Paused");
    Run("ads complete");
    Run("ads close");
    Run("frames 1");
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(Music(), "Playing");
    Run("key escape");
    EXPECT_EQ(Run("get panels")["panels"].back(), "Quit Dialog Panel") << "the back key is the game's again";
    EXPECT_EQ(Clicks(), clicks + 1);
}

// A tap on an ad opens the promoted game's store page; the format reports one click per show
// (network b reports none).
TEST_F(RewardVideoTest, ATapOnAnAdOpensItsGameAndCountsOnce) {
    ReachHome();
    rt::OpenUrlRecorder urls;
    rt::RecordingAnalyticsService analytics;
    rt::AnalyticsService* previous = rt::AnalyticsService::Current();
    rt::AnalyticsService::SetCurrent(&analytics);
    ShowVideo("a", KZAdRewardType::ShopCoin, KZAdPlacement::Shop);
    Run("ads click card");
    Run("ads click card");
    Run("ads skip");
    Run("frames 1");
    ShowVideo("b", KZAdRewardType::SuddenReward, KZAdPlacement::SuddenReward);
    Run("ads click card");
    Run("ads skip");
    Run("frames 1");
    Banner()->ShowAd(KZAdPlacement::Always, 0.0f);
    Run("frames 2");
    Run("ads load a banner");
    Run("ads click banner");
    rt::AnalyticsService::SetCurrent(previous);

    EXPECT_EQ(analytics.events,
              (std::vector<std::string>{"AdRewardVideoShow Placement=Shop RewardType=ShopCoin",
                                        "AdRewardVideoClick Placement=Shop RewardType=ShopCoin",
                                        "AdRewardVideoShow Placement=SuddenReward RewardType=SuddenReward",
                                        "AdBannerClick Placement=Always"}));
    ASSERT_EQ(urls.Urls().size(), 4u) << "every tap opens the page";
    for (const std::string& url : urls.Urls())
        EXPECT_EQ(url.rfind("https://roadtrot.example/studio/games/", 0), 0u) << url;
}

// A video that fails to play (failure rate 1) closes at the next frame without a card, pays
// nothing, and the screen is released a frame after that.
TEST_F(RewardVideoTest, AVideoThatFailsToPlayClosesWithoutPaying) {
    ReachHome();
    rt::SimAdNetworkB::Current()->MutableSettings().failureRate = 1.0;
    const int coins = Coins();
    Run("ads load b video");
    ASSERT_TRUE(Video()->HasAd());
    Video()->ShowAd(KZAdPlacement::Shop, KZAdRewardType::ShopCoin);
    EXPECT_EQ(Ads()["card"], nullptr);
    EXPECT_TRUE(Video()->isShown) << "the failure is not reported inside the show";
    Run("frames 1");
    EXPECT_FALSE(Video()->isShown);
    Run("frames 1");
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(Music(), "Playing");
    EXPECT_EQ(Coins(), coins);
}

// With both networks ready the shows alternate; with one ready, every show uses it.
TEST_F(RewardVideoTest, ShowsAlternateBetweenTheNetworksThatAreReady) {
    ReachHome();
    auto showOnce = [this](bool readyA, bool readyB) {
        Run(readyA ? "ads load a video" : "ads fail a video");
        Run(readyB ? "ads load b video" : "ads fail b video");
        EXPECT_TRUE(Video()->HasAd());
        Video()->ShowAd(KZAdPlacement::Shop, KZAdRewardType::ShopCoin);
        const std::string network = Video()->shownADFrame->NetworkName();
        Run("ads skip");
        Run("frames 1");
        return network;
    };
    const std::string first = showOnce(true, true);
    const std::string second = showOnce(true, true);
    const std::string third = showOnce(true, true);
    EXPECT_NE(first, second);
    EXPECT_EQ(first, third);
    EXPECT_EQ(showOnce(true, false), "A");
    EXPECT_EQ(showOnce(true, false), "A");
    EXPECT_EQ(showOnce(false, true), "B");
}

}  // namespace
}  // namespace ads_test
