// The ads drawn for real (offscreen GL) over the game on a phone: the interstitial card at home,
// a rewarded video's card with its countdown, the banner in play and the rectangle on the result
// screen. Set RT_SHOT_DIR to a folder to keep the pictures.
#include <gtest/gtest.h>

#include <string>

#include "AdGameFixture.h"
#include "platform/render/RenderFixture.h"
#include "platform/scene/Node.h"
#include "platform/services/SimAdSystem.h"
#include "platform/ui/RectTransform.h"
#include "ui/result/KZUIResultPanel.h"

namespace ads_test {
namespace {

using AdScreenshotTest = AdGameFixture;

TEST_F(AdScreenshotTest, TheCardsTheBannerAndTheRectangleShowOverTheGame) {
    if (!CanShoot()) GTEST_SKIP() << "no GL context: " << game->GetEngine().GetBackend().RendererProblem();
    ReachHome();

    // The interstitial: the first game's card, its countdown.
    LoadFirstInterstitial();
    ASSERT_TRUE(Interstitial()->HasAd());
    Interstitial()->ShowAd(KZAdPlacement::Home);
    Run("wait 1.2");
    ASSERT_TRUE(Shoot("ad-interstitial"));
    EXPECT_TRUE(rt::test::Near(At("Ad Card/Ad Card Panel", {0.5f, 0.97f}), {255, 255, 255, 255}, 8))
        << "the white card";
    EXPECT_FALSE(rt::test::Near(At("Ad Card/Ad Card Panel/Art", {0.5f, 0.1f}), {255, 255, 255, 255}, 30))
        << "the game's icon is drawn on the card";
    EXPECT_LT(At("Ad Card", {0.5f, 0.01f}).r, 60) << "the dimmed game around it";
    Run("ads complete");
    Run("ads close");
    Run("frames 1");

    // A video at 10 s of its 15.
    ShowVideo("b", KZAdRewardType::ShopCoin, KZAdPlacement::Shop);
    Run("wait 5");
    ASSERT_TRUE(Shoot("ad-reward-video"));
    EXPECT_EQ(Ads()["card"]["remaining"].get<double>() > 9.0, true);
    EXPECT_FALSE(rt::test::Near(At("Ad Card/Ad Card Panel/Art", {0.5f, 0.1f}), {255, 255, 255, 255}, 30))
        << "the next game's icon";
    const rt::Color32 chip = At("Ad Card/Countdown", {0.1f, 0.1f});
    const rt::Color32 dim = At("Ad Card", {0.5f, 0.01f});
    EXPECT_GT(chip.r, dim.r + 20) << "the countdown's chip stands out of the dimmed game";
    Run("ads skip");
    Run("frames 1");

    // The banner in play (the third game).
    Data()->SetPlayCountAllTime(2);
    Run("wait 1.5");
    ASSERT_EQ(Run("tap Infinity Btn")["hit"], "Infinity Btn");
    Run("wait 0.5");
    ASSERT_EQ(State(), "PlayBegin");
    Run("ads load a banner");
    Run("wait 2");
    ASSERT_EQ(State(), "Play");
    ASSERT_EQ(Ads()["banner"]["onScreen"], true);
    ASSERT_TRUE(Shoot("ad-banner-play"));
    EXPECT_TRUE(rt::test::Near(At("Ad Banner", {0.985f, 0.95f}), {255, 255, 255, 255}, 8))
        << "the white strip";

    // The rectangle on the result screen, for the rectangle's lure (which takes the banner down).
    // The lure is set while the run ends, before the result screen and its ad hooks begin.
    Manager()->StartPlayDeadBeginState();
    ASSERT_TRUE(WaitUntil(4.0, [this] { return State() == "PlayEnd"; }));
    Manager()->lureType = KZResultLureType::MRec;
    KZADManager::Instance()->StartPlayEndState();  // this lure's banner hide, as at PlayEnd
    Run("ads load a mrec");
    ASSERT_TRUE(WaitUntil(4.0, [this] { return State() == "Result"; }));
    Run("wait 2.2");
    ASSERT_EQ(Ads()["mrec"]["onScreen"], true);
    ASSERT_TRUE(Shoot("ad-mrec-result"));
    EXPECT_TRUE(rt::test::Near(At("Ad Rectangle", {0.03f, 0.97f}), {255, 255, 255, 255}, 8))
        << "the white card";
    EXPECT_EQ(Ads()["banner"]["onScreen"], false) << "the rectangle's lure took the banner down";
    // Every button of the result screen stays above the rectangle (view y grows downwards).
    const auto viewTopAndBottom = [](rt::Node* node) {
        glm::vec2 corners[4];  // bl, tl, tr, br
        node->GetComponent<rt::RectTransform>()->GetViewCorners(corners);
        return glm::vec2(corners[1].y, corners[0].y);
    };
    const float rectangleTop = viewTopAndBottom(rt::SimAdSystem::Current()->Layer()->Find("Ad Rectangle")).x;
    for (const char* button : {"Home Btn", "Coin Btn", "Reward Video Btn"}) {
        rt::Node* node =
            KZUIResultPanel::Instance()->GetNode()->Find(std::string("Continue Container/") + button);
        ASSERT_NE(node, nullptr) << button;
        EXPECT_LT(viewTopAndBottom(node).y, rectangleTop) << button << " is above the rectangle";
    }
}

}  // namespace
}  // namespace ads_test
