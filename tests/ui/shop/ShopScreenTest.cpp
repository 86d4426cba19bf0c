// The shop in the whole game: opened from the navigation bar, its video button covered until a
// video is ready, and the bar's shop button out of the way while the shop is open.
#include <gtest/gtest.h>

#include "ShopGameFixture.h"
#include "ui/KZUIScreenBlockBtn.h"
#include "ui/navi/KZUINaviCoinContainer.h"
#include "ui/navi/KZUINaviShopBtn.h"
#include "ui/shop/KZUIShopCoinRewardVideoBtn.h"
#include "ui/shop/KZUIShopPanel.h"

namespace shop_test {
namespace {

const std::string VideoBtn = "Shop Panel/Card/Coin Video Btn";

class ShopScreenTest : public ShopGameFixture {
protected:
    void OpenShop() {
        ASSERT_EQ(Run("tap Shop Btn")["hit"], "Shop Btn");
        Run("wait 0.5");
        ASSERT_EQ(Get("panels"), nlohmann::json::array({"Home Panel", "Shop Panel"}));
    }
};

// A button that never uncovered, or one that uncovered before any video had loaded.
TEST_F(ShopScreenTest, WithoutAVideoTheButtonStaysCoveredAndUncoversWithinASecondOfOne) {
    OpenShop();
    EXPECT_EQ(Run("get text Coin Count")["text"], "Random (5 ~ 50)");
    Run("wait 3");
    EXPECT_TRUE(Covered(VideoBtn));
    MakeVideoReady();
    Run("wait 1.02");
    EXPECT_FALSE(Covered(VideoBtn));
}

// A covered button must not ask for a video: the request would run with nothing to show.
TEST_F(ShopScreenTest, ATapOnTheCoveredButtonOnlyWarns) {
    OpenShop();
    const int warnings = Played("uiClickWarning");
    ASSERT_EQ(Run("tap " + VideoBtn)["ok"], true);
    EXPECT_EQ(Played("uiClickWarning"), warnings + 1);
    EXPECT_TRUE(VideoCard().is_null());
    EXPECT_FALSE(Get("ads")["video"]["isShown"]);
    EXPECT_FALSE(KZUIScreenBlockBtn::Instance()->IsShowing());

    // Loaded, but still behind its cover until the next check: refused the same way.
    MakeVideoReady();
    KZUIShopPanel::Instance()->coinRewardVideoBtn->OnClick();
    EXPECT_EQ(Played("uiClickWarning"), warnings + 2);
    EXPECT_FALSE(Get("ads")["video"]["isShown"]);
}

// The request, the blocker, and the cover that stays until the next video has loaded.
TEST_F(ShopScreenTest, ATapOnAReadyButtonAsksForTheShopVideoAndCoversItUntilTheNextLoads) {
    MakeVideoReady();
    OpenShop();
    Run("wait 0.2");
    ASSERT_FALSE(Covered(VideoBtn));
    const int clicks = Played("uiClickNormal");
    Run("tap " + VideoBtn);
    EXPECT_EQ(Played("uiClickNormal"), clicks + 1);
    EXPECT_FALSE(VideoCard().is_null()) << "the video plays";
    EXPECT_EQ(VideoRequest(), "Shop ShopCoin");
    EXPECT_TRUE(Covered(VideoBtn));
    EXPECT_TRUE(KZUIScreenBlockBtn::Instance()->IsShowing());

    // Skipped: nothing paid; the networks load the next one, but the check waits 3 s after the
    // tap before it looks.
    const int coins = Get("coins");
    ASSERT_EQ(Run("ads skip")["ok"], true);
    Run("frames 2");
    MakeVideoReady();
    Run("wait 2.4");
    EXPECT_TRUE(Covered(VideoBtn));
    EXPECT_EQ(Get("coins"), coins);
    Run("wait 1");
    EXPECT_FALSE(Covered(VideoBtn));
}

// Coins booked without the count-up, or a gain outside 5..50.
TEST_F(ShopScreenTest, AWatchedVideoCountsTheBalanceUpByFiveToFiftyAndShowsTheGain) {
    MakeVideoReady();
    OpenShop();
    Run("wait 0.2");
    const int before = Get("coins");
    const std::string balance = "Navi Container/Coin Container/Curr Coin Count";
    ASSERT_EQ(Run("get text " + balance)["text"], std::to_string(before));
    const int buys = Played("buyCoin");
    Run("tap " + VideoBtn);
    WatchVideo();
    const int gain = Get("coins").get<int>() - before;
    EXPECT_GE(gain, 5);
    EXPECT_LE(gain, 50);
    EXPECT_EQ(Played("buyCoin"), buys + 1);
    EXPECT_EQ(Run("get text Navi Container/Coin Container/Add Container/Count")["text"],
              "+" + std::to_string(gain));
    EXPECT_NE(Run("get text " + balance)["text"], std::to_string(before + gain)) << "still counting up";
    Run("wait 1.1");
    EXPECT_EQ(Run("get text " + balance)["text"], std::to_string(before + gain));
    EXPECT_EQ(Get("panels"), nlohmann::json::array({"Home Panel", "Shop Panel"})) << "the shop stays open";
}

// The shop button over an open shop would open it a second time on the stack.
TEST_F(ShopScreenTest, TheBarsShopButtonIsHiddenWhileTheShopIsOpenAndPressingItThenOnlyWarns) {
    EXPECT_TRUE(Tappable("Shop Btn"));
    OpenShop();
    KZUINaviShopBtn* shopBtn = KZUINaviCoinContainer::Instance()->GetShopBtn();
    EXPECT_FALSE(shopBtn->GetNode()->ActiveSelf());
    EXPECT_FALSE(Tappable("Shop Btn"));
    EXPECT_TRUE(Tappable("Back Btn"));

    // Another screen sending the player to the shop while it is open.
    const int warnings = Played("uiClickWarning");
    shopBtn->OnClick();
    EXPECT_EQ(Played("uiClickWarning"), warnings + 1);
    Run("wait 0.5");
    EXPECT_EQ(Get("panels"), nlohmann::json::array({"Home Panel", "Shop Panel"}));

    // The back button leaves it, and the shop button comes back.
    ASSERT_EQ(Run("tap Back Btn")["hit"], "Back Btn");
    Run("wait 1");
    EXPECT_EQ(Get("panels"), nlohmann::json::array({"Home Panel"}));
    EXPECT_TRUE(shopBtn->GetNode()->ActiveSelf());
    EXPECT_TRUE(Tappable("Shop Btn"));
}

}  // namespace
}  // namespace shop_test
