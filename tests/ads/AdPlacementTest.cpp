// Where and when the game asks for ads: the banner and interstitial by the play counters over a
// new player's first games, the lure's banner rule at the end of play, and the sudden offer in
// place of the interstitial.
#include <gtest/gtest.h>

#include "AdGameFixture.h"
#include "platform/core/Random.h"
#include "platform/services/SimAdSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/KZUIContainer.h"
#include "ui/KZUIScenePanel.h"

namespace ads_test {
namespace {

class AdPlacementTest : public AdGameFixture {
protected:
    bool BannerWanted() { return Ads()["banner"]["wanted"]; }
    int Requests() { return Ads()["interstitial"]["requests"]; }
    void DieAndGoHome() {
        DieAndReachResult();
        ASSERT_EQ(Run("tap Home Btn")["hit"], "Home Btn");
        ASSERT_TRUE(WaitUntil(1.0, [this] { return State() == "HomeBegin"; }));
    }
    void PlayFromHome() {
        ASSERT_TRUE(WaitUntil(2.0, [this] { return State() == "Home"; }));
        Run("wait 1.5");  // the play buttons pop in
        ASSERT_EQ(Run("tap Infinity Btn")["hit"], "Infinity Btn");
        ASSERT_TRUE(WaitUntil(1.0, [this] { return State() == "PlayBegin"; }));
    }
};

// A new player: no banner in the first game (P = 0 at home, 1 in play), none in play in the
// second; the banner at home from P = 2 and in play from P = 3. No interstitial request before
// P = 4: the counter stays at its start value 2 until then.
TEST_F(AdPlacementTest, ANewPlayersFirstGamesFollowThePlayCounters) {
    ASSERT_TRUE(WaitUntil(10.0, [this] { return State() == "HomeBegin"; }));
    EXPECT_FALSE(BannerWanted()) << "P = 0";
    StartFirstRun();
    EXPECT_FALSE(BannerWanted()) << "P = 1 in play";
    DieAndGoHome();
    EXPECT_FALSE(BannerWanted()) << "P = 1 at home";
    PlayFromHome();
    EXPECT_FALSE(BannerWanted()) << "P = 2 in play";
    DieAndGoHome();
    EXPECT_TRUE(BannerWanted()) << "P = 2 at home";
    EXPECT_EQ(Ads()["banner"]["placement"], "Always");
    PlayFromHome();
    Banner()->HideAd(false);
    Run("frames 1");
    Banner()->HideAd(false);
    EXPECT_FALSE(BannerWanted());
    Run("wait 2.1");  // into Play: the PlayBegin hook asked again
    Banner()->HideAd(false);
    ASSERT_EQ(Data()->GetPlayCountAllTime(), 3);
    DieAndGoHome();
    ASSERT_TRUE(WaitUntil(1.0, [this] { return State() == "Home"; }));
    EXPECT_EQ(Requests(), 2) << "P = 3 at home: not even a request";
    PlayFromHome();
    DieAndGoHome();
    ASSERT_TRUE(WaitUntil(1.0, [this] { return State() == "Home"; }));
    EXPECT_EQ(Requests(), 3) << "P = 4 at home: the first request, refused by the counter";
    EXPECT_EQ(Ads()["card"], nullptr);
}

// The banner at home (from P = 2) sits in the strip the home screen keeps free: it covers none of
// the home screen's buttons (view y grows downwards).
TEST_F(AdPlacementTest, TheBannerAtHomeCoversNoButton) {
    StartFirstRun();
    DieAndGoHome();
    PlayFromHome();
    DieAndGoHome();
    ASSERT_TRUE(BannerWanted());
    Run("ads load a banner");
    ASSERT_TRUE(WaitUntil(2.0, [this] { return State() == "Home"; }));
    Run("wait 1.5");  // the buttons have popped in
    ASSERT_EQ(Ads()["banner"]["onScreen"], true);
    const auto viewTopAndBottom = [](rt::Node* node) {
        glm::vec2 corners[4];  // bl, tl, tr, br
        node->GetComponent<rt::RectTransform>()->GetViewCorners(corners);
        return glm::vec2(corners[1].y, corners[0].y);
    };
    rt::Node* banner = rt::SimAdSystem::Current()->Layer()->Find("Ad Banner");
    ASSERT_NE(banner, nullptr);
    const float bannerTop = viewTopAndBottom(banner).x;
    rt::Node* home = KZUIContainer::Instance()->homePanel->GetNode();
    for (const char* button : {"More Games Btn", "Site Btn", "Store Btn", "Menu", "Stage Btn"}) {
        rt::Node* node = home->Find(button);
        ASSERT_NE(node, nullptr) << button;
        EXPECT_LT(viewTopAndBottom(node).y, bannerTop) << button << " is above the banner";
    }
}

// The stage and character screens take the banner away while they show and give it back 3 s
// after they close, under the home screen's rule: not before two games have been started.
TEST_F(AdPlacementTest, TheStageAndCharacterScreensGiveTheBannerBackOnlyWhereItBelongs) {
    ASSERT_TRUE(WaitUntil(10.0, [this] { return State() == "Home"; }));
    Run("wait 1.5");  // the buttons have popped in
    struct Case {
        int plays;
        const char* screen;
        bool back;
    };
    for (const Case& c :
         {Case{0, "Character Btn", false}, Case{0, "Stage Btn", false}, Case{1, "Character Btn", false},
          Case{2, "Character Btn", true}, Case{2, "Stage Btn", true}, Case{7, "Stage Btn", true}}) {
        SCOPED_TRACE(std::string(c.screen) + " at P = " + std::to_string(c.plays));
        Data()->SetPlayCountAllTime(c.plays);
        ASSERT_EQ(Run(std::string("tap ") + c.screen)["hit"], c.screen);
        Run("wait 0.8");
        Run("key escape");  // closed: back home
        Run("wait 2.8");
        EXPECT_EQ(Ads()["banner"]["shown"], false) << "not before 3 s";
        Run("wait 0.4");
        EXPECT_EQ(Ads()["banner"]["shown"], c.back);
        EXPECT_EQ(BannerWanted(), c.back);
        Banner()->HideAd(false);
    }
}

// A new player's first game is a stage: the stage screen closes on the way into play, and no
// banner comes into that game 3 s later (the first game has none).
TEST_F(AdPlacementTest, NoBannerComesIntoANewPlayersFirstStageGame) {
    ASSERT_TRUE(WaitUntil(10.0, [this] { return State() == "Home"; }));
    Run("wait 1.5");
    ASSERT_EQ(Run("tap Stage Btn")["hit"], "Stage Btn");
    Run("wait 0.8");
    ASSERT_EQ(Run("tap Stage Item Btn 1")["hit"], "Stage Item Btn 1");
    Run("wait 0.8");
    ASSERT_EQ(Run("tap Play Btn")["hit"], "Play Btn");
    ASSERT_TRUE(WaitUntil(1.0, [this] { return State() == "PlayBegin"; }));
    ASSERT_EQ(Data()->GetPlayCountAllTime(), 1);
    Run("wait 2.5");
    ASSERT_EQ(State(), "Play");
    Run("tap Close Btn");  // the first run's tutorial card, which holds game time
    Run("wait 4");
    EXPECT_FALSE(BannerWanted());
    EXPECT_EQ(Ads()["banner"]["shown"], false);
}

// At the end of play the lures that bring their own offer take the banner down; the rest keep it.
TEST_F(AdPlacementTest, TheLureDecidesWhetherTheBannerStaysForTheResult) {
    ReachHome();
    struct Case {
        KZResultLureType lure;
        bool keeps;
    };
    for (const Case& c : {Case{KZResultLureType::Banner, true}, Case{KZResultLureType::Share, true},
                          Case{KZResultLureType::CoinFree, true}, Case{KZResultLureType::Rate, false},
                          Case{KZResultLureType::CrossPromo, false}, Case{KZResultLureType::MRec, false}}) {
        SCOPED_TRACE(ToString(c.lure));
        Banner()->ShowAd(KZAdPlacement::Always, 0.0f);
        Run("frames 1");
        Run("ads load a banner");
        ASSERT_EQ(Ads()["banner"]["onScreen"], true);
        Manager()->lureType = c.lure;
        KZADManager::Instance()->StartPlayEndState();
        EXPECT_EQ(Ads()["banner"]["onScreen"], c.keeps);
        EXPECT_EQ(BannerWanted(), c.keeps);
        Banner()->HideAd(false);
    }
}

// A player past the first games meets the rectangle on a real result screen: games played
// through the screens, the networks loading by themselves, until a result draws the rectangle's
// lure (72 in 100 from the fourth game on). The banner of play went at the end of play, the
// rectangle shows until the home button.
TEST_F(AdPlacementTest, APlayerPastTheFirstGamesMeetsTheRectangleOnAResultScreen) {
    Run("ads auto");
    StartFirstRun();
    for (int game = 1;; ++game) {
        SCOPED_TRACE(game);
        if (game >= 3) {
            EXPECT_TRUE(BannerWanted()) << "the banner in play from the third game";
        }
        DieAndReachResult();
        if (Run("get lure")["lure"] == "MRec") break;
        ASSERT_LT(game, 12) << "no rectangle lure in 8 games past the third";
        ASSERT_EQ(Run("tap Home Btn")["hit"], "Home Btn");
        ASSERT_TRUE(WaitUntil(1.0, [this] { return State() == "Home"; }));
        Run("frames 2");
        // Coming home may bring the sudden offer or an interstitial: the player declines both.
        if (Run("get panels")["panels"].back() == "Sudden Reward Ad Panel") Run("key escape");
        if (!Ads()["card"].is_null()) {
            Run("ads complete");
            Run("ads close");
        }
        Run("wait 1.5");  // the play buttons pop in
        ASSERT_EQ(Run("tap Infinity Btn")["hit"], "Infinity Btn");
        Run("wait 2.5");
        ASSERT_EQ(State(), "Play");
    }
    EXPECT_GE(Data()->GetPlayCountAllTime(), 4);
    Run("wait 2.5");  // the network's load delay
    const nlohmann::json ads = Ads();
    EXPECT_EQ(ads["mrec"]["placement"], "Result");
    EXPECT_EQ(ads["mrec"]["shown"], true);
    EXPECT_EQ(ads["mrec"]["onScreen"], true);
    EXPECT_EQ(ads["banner"]["onScreen"], false) << "the rectangle took the banner away";
    ASSERT_EQ(Run("tap Home Btn")["hit"], "Home Btn");
    EXPECT_EQ(Ads()["mrec"]["onScreen"], false);
    EXPECT_EQ(Ads()["mrec"]["wanted"], false);
}

// A sudden offer drawn at home (a video ready, two games this launch, a draw of at most 20) goes
// in front of the home panel, which stays on the stack, hidden; no interstitial request is made.
TEST_F(AdPlacementTest, ASuddenOfferDrawnAtHomeReplacesTheInterstitialRequest) {
    ReachHome();
    // A plain screen stands in for the offer's panel.
    KZUIContainer* ui = KZUIContainer::Instance();
    rt::Node* offerNode = ui->GetNode()->CreateChild("Sudden Reward AD Panel");
    offerNode->AddComponent<rt::RectTransform>();
    offerNode->AddComponent<rt::CanvasGroup>();
    KZUIScenePanel* offer = offerNode->AddComponent<KZUIScenePanel>();
    offer->Create();
    ui->suddenRewardAdPanel = offer;
    Data()->StartPlayBeginState();  // two games started this launch
    Data()->StartPlayBeginState();
    Data()->SetPlayCountAllTime(10);
    Run("ads load a video");
    Interstitial()->lastAdShownTime = -1000.0f;
    Interstitial()->showRequestCount = 10;

    rt::Random::PushScripted(20);
    KZADManager::Instance()->StartHomeState();
    EXPECT_EQ(rt::Random::ScriptedRemaining(), 0);
    EXPECT_EQ(Requests(), 10) << "no interstitial request on this arrival";
    Run("wait 0.5");
    EXPECT_EQ(Run("get panels")["panels"], nlohmann::json::array({"Home Panel", "Sudden Reward AD Panel"}));
    EXPECT_FALSE(ui->homePanel->GetNode()->ActiveSelf()) << "hidden, still on the stack";
    EXPECT_EQ(Ads()["card"], nullptr);

    // A draw above 20 asks for the interstitial instead.
    offer->Hide(true);
    ui->homePanel->Show();
    LoadFirstInterstitial();
    rt::Random::PushScripted(21);
    KZADManager::Instance()->StartHomeState();
    EXPECT_EQ(Ads()["card"]["kind"], "Interstitial");
    EXPECT_EQ(Requests(), 0) << "shown: the counter starts again";
    rt::Random::ClearScripted();
}

}  // namespace
}  // namespace ads_test
