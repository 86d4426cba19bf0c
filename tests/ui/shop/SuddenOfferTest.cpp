// The sudden reward offer in the whole game: opened over the home screen the way coming home
// opens it, its amount, its blinking watch button used once per showing, and back to home.
#include <gtest/gtest.h>

#include <set>

#include "ShopGameFixture.h"
#include "data/KZDataManager.h"
#include "platform/core/Random.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "ui/KZUIFocusEffectBg.h"
#include "ui/shop/KZUISuddenRewardAdContentContainer.h"
#include "ui/shop/KZUISuddenRewardAdPanel.h"
#include "ui/shop/KZUISuddenRewardAdVideoBtn.h"

namespace shop_test {
namespace {

const std::string WatchBtn = "Sudden Reward Ad Panel/Content Container/Content/Video Watch Btn";

class SuddenOfferTest : public ShopGameFixture {
protected:
    KZUISuddenRewardAdVideoBtn* Button() {
        return KZUISuddenRewardAdPanel::Instance()->contentContainer->videoBtn;
    }
};

// A blank screen after back, or the home screen put on the stack a second time.
TEST_F(SuddenOfferTest, BackFromTheOfferReturnsToTheHomeScreen) {
    ArriveHomeWithTheOffer();
    EXPECT_EQ(Get("panels"), nlohmann::json::array({"Home Panel", "Sudden Reward Ad Panel"}));
    EXPECT_TRUE(Tappable("Back Btn"));
    EXPECT_FALSE(Tappable("Infinity Btn"));
    rt::Node* highlight = KZUISuddenRewardAdPanel::Instance()->contentContainer->coinFocusEffectBg->GetNode();
    EXPECT_TRUE(highlight->ActiveSelf()) << "the coin's highlight";

    Run("key escape");
    Run("wait 1.5");
    EXPECT_FALSE(highlight->ActiveSelf());
    EXPECT_EQ(Get("panels"), nlohmann::json::array({"Home Panel"}));
    EXPECT_TRUE(KZUIContainer::Instance()->homePanel->IsShown());
    EXPECT_FALSE(KZUISuddenRewardAdPanel::Instance()->GetNode()->ActiveSelf());
    EXPECT_TRUE(Tappable("Infinity Btn")) << "the home buttons popped in again";
    EXPECT_TRUE(Tappable("Settings Btn"));

    // The back button of the bar does the same.
    OpenSuddenOffer();
    ASSERT_EQ(Run("tap Back Btn")["hit"], "Back Btn");
    Run("wait 1.5");
    EXPECT_EQ(Get("panels"), nlohmann::json::array({"Home Panel"}));
    EXPECT_TRUE(Tappable("Infinity Btn"));
}

// A second video for one showing, or a payout other than the amount shown.
TEST_F(SuddenOfferTest, TheWatchButtonPaysTheAmountShownOnceAndASecondTapOnlyWarns) {
    MakeVideoReady();
    OpenSuddenOffer();
    ASSERT_FALSE(Covered(WatchBtn));
    const int before = Get("coins");
    const int clicks = Played("uiClickNormal");
    const int warnings = Played("uiClickWarning");
    ASSERT_EQ(Run("tap " + WatchBtn)["hit"], "Video Watch Btn");
    EXPECT_EQ(Played("uiClickNormal"), clicks + 1);
    EXPECT_FALSE(VideoCard().is_null()) << "the video plays";
    EXPECT_EQ(VideoRequest(), "SuddenReward SuddenReward");
    EXPECT_TRUE(Covered(WatchBtn));
    EXPECT_FALSE(Button()->IsBlinking());
    WatchVideo();
    EXPECT_EQ(Get("coins").get<int>() - before, KZDataManager::Instance()->currSuddenRewardADCoinCount);

    MakeVideoReady();  // the next video loads: the offer is still used up
    Run("wait 0.5");
    Run("tap " + WatchBtn);
    EXPECT_EQ(Played("uiClickWarning"), warnings + 1);
    EXPECT_TRUE(VideoCard().is_null());
    Run("wait 2");
    EXPECT_TRUE(Covered(WatchBtn)) << "covered for the rest of this showing";
    EXPECT_EQ(Get("panels"), nlohmann::json::array({"Home Panel", "Sudden Reward Ad Panel"}));

    // The next showing is a new offer.
    Run("key escape");
    Run("wait 1");
    OpenSuddenOffer();
    EXPECT_FALSE(Covered(WatchBtn));
    EXPECT_TRUE(Button()->IsBlinking());
}

// A skipped video paying all the same, or the offer left open to a second video.
TEST_F(SuddenOfferTest, ASkippedVideoPaysNothingAndTheOfferStaysUsed) {
    MakeVideoReady();
    OpenSuddenOffer();
    const int before = Get("coins");
    Run("tap " + WatchBtn);
    ASSERT_EQ(Run("ads skip")["ok"], true);
    Run("frames 2");
    EXPECT_EQ(Get("coins"), before);
    EXPECT_TRUE(Covered(WatchBtn));
}

// The offer stays open to a later tap when its video went away before the tap.
TEST_F(SuddenOfferTest, ATapWithNoVideoLoadedWarnsAndKeepsTheOffer) {
    OpenSuddenOffer();
    const int warnings = Played("uiClickWarning");
    Run("tap " + WatchBtn);
    EXPECT_EQ(Played("uiClickWarning"), warnings + 1);
    EXPECT_TRUE(VideoCard().is_null());
    EXPECT_FALSE(Covered(WatchBtn));
    EXPECT_TRUE(Button()->IsBlinking());
}

// A button left in swapped colours, or one that never blinks.
TEST_F(SuddenOfferTest, TheWatchButtonSwapsItsColoursEverySixTenthsOfASecond) {
    MakeVideoReady();
    OpenSuddenOffer();
    KZUISuddenRewardAdVideoBtn* btn = Button();
    const glm::vec4 face = btn->btnImg->color;
    const glm::vec4 ink = btn->iconImg->color;
    ASSERT_NE(face, ink);
    // The offer was shown 0.5 s ago: the first swap is 0.1 s away.
    Run("wait 0.15");
    EXPECT_EQ(btn->btnImg->color, ink);
    EXPECT_EQ(btn->iconImg->color, face);
    EXPECT_EQ(btn->text->color, face);
    Run("wait 0.6");
    EXPECT_EQ(btn->btnImg->color, face);
    Run("wait 0.6");
    EXPECT_EQ(btn->btnImg->color, ink);
    // Tapped mid-swap: the blinking stops in the button's own colours.
    Run("tap " + WatchBtn);
    Run("wait 1.3");
    EXPECT_EQ(btn->btnImg->color, face);
    EXPECT_EQ(btn->iconImg->color, ink);
}

// An amount outside 50..100, one end never drawn, or a text that differs from the amount kept
// for the payout.
TEST_F(SuddenOfferTest, EveryShowingDrawsAnAmountFrom50To100AndShowsThatAmount) {
    KZUISuddenRewardAdContentContainer* content = KZUISuddenRewardAdPanel::Instance()->contentContainer;
    rt::Random::Seed(18);
    std::set<int> seen;
    for (int i = 0; i < 1500; ++i) {
        content->Show();
        const int amount = KZDataManager::Instance()->currSuddenRewardADCoinCount;
        ASSERT_GE(amount, 50);
        ASSERT_LE(amount, 100);
        ASSERT_EQ(content->rewardCoinAmountText->text, "+ " + std::to_string(amount));
        seen.insert(amount);
        content->Hide();
    }
    EXPECT_EQ(seen.size(), 51u) << "every amount from 50 to 100 comes up";

    // Through the panel and a watched video, as a player sees and gets it, a few times over.
    for (int showing = 0; showing < 4; ++showing) {
        SCOPED_TRACE(showing);
        MakeVideoReady();
        OpenSuddenOffer();
        const std::string shown = Run("get text Coin Amount")["text"];
        const int before = Get("coins");
        Run("tap " + WatchBtn);
        WatchVideo();
        EXPECT_EQ("+ " + std::to_string(Get("coins").get<int>() - before), shown);
        Run("key escape");
        Run("wait 1");
    }
}

}  // namespace
}  // namespace shop_test
