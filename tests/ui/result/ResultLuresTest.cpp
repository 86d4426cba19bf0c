// The offers under the result screen's scores, in the whole game: the free-coins gift (its
// amounts, taken once per showing), the rating request (its counter and the store page) and the
// promotion of another game (its pictures, fitting, texts, download and hiding).
#include <gtest/gtest.h>

#include <string>

#include "ResultGameFixture.h"
#include "ads/KZADBannerManager.h"
#include "ads/KZCrossPromoManager.h"
#include "platform/core/Log.h"
#include "platform/loop/Screen.h"
#include "platform/services/OpenUrl.h"
#include "platform/services/RecordingAnalyticsService.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "ui/result/KZUIResultLureCoinFreeContainer.h"
#include "ui/result/KZUIResultLureCrossPromoContainer.h"
#include "ui/result/KZUIResultLureRateContainer.h"

namespace result_test {
namespace {

struct GiftCase {
    const char* name;
    int playCount;
    int min, max;  // the gift's range, both ends included
};

class CoinFreeAmountTest : public ::testing::TestWithParam<GiftCase> {};

// Many seeded draws stay within the range and reach its low end and (all but) its high end; the
// draws at the exact ends give the range's ends.
TEST_P(CoinFreeAmountTest, StaysInItsRange) {
    const GiftCase& c = GetParam();
    rt::Random::Seed(3);
    int low = 1000, high = -1000;
    for (int i = 0; i < 4000; ++i) {
        const int coins = KZUIResultLureCoinFreeContainer::DrawCoinCount(c.playCount);
        low = std::min(low, coins);
        high = std::max(high, coins);
    }
    EXPECT_EQ(low, c.min);
    EXPECT_GE(high, c.max - 1);
    EXPECT_LE(high, c.max);
    const float lowShare = c.min / 50.0f, highShare = c.max / 50.0f;
    rt::Random::PushScripted(lowShare);
    EXPECT_EQ(KZUIResultLureCoinFreeContainer::DrawCoinCount(c.playCount), c.min);
    rt::Random::PushScripted(highShare);
    EXPECT_EQ(KZUIResultLureCoinFreeContainer::DrawCoinCount(c.playCount), c.max);
    rt::Random::ClearScripted();
}

INSTANTIATE_TEST_SUITE_P(PlayCounts, CoinFreeAmountTest,
                         ::testing::Values(GiftCase{"FirstGame", 1, 10, 25},
                                           GiftCase{"FourthGame", 4, 10, 25}, GiftCase{"FifthGame", 5, 5, 20},
                                           GiftCase{"Veteran", 400, 5, 20}),
                         [](const ::testing::TestParamInfo<GiftCase>& info) {
                             return std::string(info.param.name);
                         });

class ResultLuresTest : public ResultGameFixture {
protected:
    // The run ends now with `lure` on its result screen (put in place of the one just chosen),
    // the promoted game drawn as `promoDraw` if one is given; returns once every part of the
    // screen has shown.
    void DieWithLure(KZResultLureType lure, int promoDraw = -1) {
        Manager()->StartPlayDeadBeginState();
        ASSERT_TRUE(WaitUntil(4.0, [this] { return State() == "PlayEnd"; }));
        Manager()->lureType = lure;
        if (promoDraw >= 0) rt::Random::PushScripted(promoDraw);
        Run("wait 2.2");
        ASSERT_EQ(State(), "Result");
    }
    int Sounds(const std::string& name) { return Run("get sounds")["sounds"].value(name, 0); }
    static KZUIResultLureCrossPromoContainer* Promo() {
        return ResultNode("Lure Container/Cross Promo Container")
            ->GetComponent<KZUIResultLureCrossPromoContainer>();
    }
};

// The gift pays once per showing: a second tap only warns, and the next showing offers it again.
TEST_F(ResultLuresTest, TheGiftIsTakenOncePerShowingAndCountsIntoTheCoinDisplay) {
    StartFirstRun();
    DieWithLure(KZResultLureType::CoinFree);
    auto* gift =
        ResultNode("Lure Container/Coin Free Container")->GetComponent<KZUIResultLureCoinFreeContainer>();
    ASSERT_TRUE(gift->GetNode()->ActiveInHierarchy());
    const int amount = gift->addCoinCount;
    EXPECT_GE(amount, 10) << "a first game's gift";
    EXPECT_LE(amount, 25);
    EXPECT_EQ(gift->coinAmountText->text, "+ " + std::to_string(amount));
    EXPECT_TRUE(ResultNode("Lure Container/Coin Free Container/Coin/Coin Focus Effect Bg")->ActiveSelf());
    // The button blinks: its face and label swap colours every 0.6 s.
    const glm::vec4 face = gift->btnImg->color, label = gift->btnText->color;
    Run("wait 0.6");
    EXPECT_EQ(gift->btnImg->color, label);
    EXPECT_EQ(gift->btnText->color, face);

    const int coins = Data()->GetCurrCoin();
    const int bought = Sounds("buyCoin");
    ASSERT_EQ(Run("tap Get Btn")["hit"], "Get Btn");
    EXPECT_EQ(Data()->GetCurrCoin(), coins + amount);
    EXPECT_TRUE(gift->IsTaken());
    EXPECT_EQ(Sounds("buyCoin"), bought + 1);
    Run("wait 1.2");  // the coin display counts up
    EXPECT_EQ(Run("get text Curr Coin Count")["text"], std::to_string(coins + amount));
    const glm::vec4 stopped = gift->btnImg->color;
    Run("wait 0.7");
    EXPECT_EQ(gift->btnImg->color, stopped) << "the blinking stops once taken";

    const int warned = Sounds("uiClickWarning");
    ASSERT_EQ(Run("tap Get Btn")["hit"], "Get Btn");
    EXPECT_EQ(Data()->GetCurrCoin(), coins + amount);
    EXPECT_EQ(Sounds("uiClickWarning"), warned + 1);
    EXPECT_EQ(Sounds("buyCoin"), bought + 1);

    GoHomeAndPlayAgain();
    EXPECT_FALSE(gift->GetNode()->ActiveSelf()) << "hidden with the result screen";
    DieWithLure(KZResultLureType::CoinFree);
    EXPECT_FALSE(gift->IsTaken()) << "offered again";
    EXPECT_EQ(gift->btnImg->color, face) << "every showing starts from the scene's colours";
    ASSERT_EQ(Run("tap Get Btn")["hit"], "Get Btn");
    EXPECT_EQ(Data()->GetCurrCoin(), coins + amount + gift->addCoinCount);
}

// Showing the request puts the next one 10 games off; rating sets the counter to the play count,
// both saved, and the store page opens.
TEST_F(ResultLuresTest, TheRatingCounterMovesBy10AtShowAndToThePlayCountOnRate) {
    StartFirstRun();
    Data()->SetRequestLureRate(0);
    DieWithLure(KZResultLureType::Rate);
    auto* rate = ResultNode("Lure Container/Rate Container")->GetComponent<KZUIResultLureRateContainer>();
    ASSERT_TRUE(rate->GetNode()->ActiveInHierarchy());
    EXPECT_EQ(Data()->GetLastRequestLureRatePlayCountAllTime(), 10);
    EXPECT_EQ(Data()->SaveFileStore().GetInt(KZDataManager::strLastRequestLureRatePlayCountAllTime, -1), 10);
    // Every star has popped in by now (the last 2 s after the first) and they wave.
    Run("wait 1.5");
    for (rt::Node* star : rate->arrStarObj) {
        ASSERT_NE(star, nullptr);
        EXPECT_GT(star->LocalScale().x, 0.8f);
        EXPECT_LT(star->LocalScale().x, 1.3f);
    }

    rt::OpenUrlRecorder opened;
    const int clicks = Sounds("uiClickNormal");
    ASSERT_EQ(Run("tap Rate Btn")["hit"], "Rate Btn");
    EXPECT_EQ(Sounds("uiClickNormal"), clicks + 1);
    EXPECT_EQ(Data()->GetLastRequestLureRatePlayCountAllTime(), 1);
    EXPECT_EQ(Data()->SaveFileStore().GetInt(KZDataManager::strLastRequestLureRatePlayCountAllTime, -1), 1);
    EXPECT_EQ(opened.Urls(), std::vector<std::string>{"https://roadtrot.example/store/road-trot"});

    // A second showing postpones again from there.
    GoHomeAndPlayAgain();
    DieWithLure(KZResultLureType::Rate);
    EXPECT_EQ(Data()->GetLastRequestLureRatePlayCountAllTime(), 11);
}

// The promotion shows one game's two halves, icon and texts, covers its window with the 2:1
// pair, and its download button reports the click and opens that game's page.
TEST_F(ResultLuresTest, ACrossPromotionShowsAGameAndItsDownloadOpensItsPage) {
    rt::RecordingAnalyticsService analytics;
    StartFirstRun();
    rt::AnalyticsService* previous = rt::AnalyticsService::Current();
    rt::AnalyticsService::SetCurrent(&analytics);
    DieWithLure(KZResultLureType::CrossPromo, 1);  // PromoGameB
    KZUIResultLureCrossPromoContainer* promo = Promo();
    ASSERT_TRUE(promo->GetNode()->ActiveInHierarchy());
    EXPECT_EQ(promo->crossPromoType, KZCrossPromoType::PromoGameB);
    ASSERT_NE(promo->landscape_L_RawImg->texture, nullptr);
    EXPECT_EQ(promo->landscape_L_RawImg->texture->name, "Textures/CrossPromo/PromoGameB_Landscape_L");
    EXPECT_EQ(promo->landscape_R_RawImg->texture->name, "Textures/CrossPromo/PromoGameB_Landscape_R");
    EXPECT_EQ(promo->appIconRawImg->texture->name, "Textures/CrossPromo/PromoGameB_AppIcon");
    EXPECT_EQ(promo->appTitleLocalize->term, "CrossPromo/PromoGameB Title");
    EXPECT_EQ(promo->appDescLocalize->term, "CrossPromo/PromoGameB Desc");
    EXPECT_EQ(ResultNode("Lure Container/Cross Promo Container/Info/Title")->GetComponent<rt::Text>()->text,
              "TOWER TUMBLE");

    // The pair keeps its 2:1 shape and covers the window, cut on one side only; so too after the
    // player makes the game's window much wider (the picture's window then is wider than 2:1).
    const auto expectCovered = [&] {
        const glm::vec2 window = promo->landscapeMaskRectTrans->Size();
        const glm::vec2 holder = promo->landscapContainerRectTrans->Size();
        EXPECT_FLOAT_EQ(promo->landscapeMaskRatio, window.y / window.x);
        EXPECT_NEAR(holder.x, holder.y * 2.0f, 0.01f);
        EXPECT_GE(holder.x + 0.01f, window.x);
        EXPECT_GE(holder.y + 0.01f, window.y);
        EXPECT_TRUE(holder.x - window.x < 0.01f || holder.y - window.y < 0.01f) << "no more than it must";
        return promo->landscapeMaskRatio;
    };
    EXPECT_GT(expectCovered(), 0.5f);
    rt::Screen& screen = rt::Screen::Current();
    const rt::Screen before = screen;
    screen.width = screen.windowWidth = 3000;
    Run("frames 2");
    EXPECT_LT(expectCovered(), 0.5f);
    screen = before;
    Run("frames 2");

    rt::OpenUrlRecorder opened;
    ASSERT_EQ(Run("tap Download Btn")["hit"], "Download Btn");
    EXPECT_EQ(opened.Urls(), std::vector<std::string>{"https://roadtrot.example/studio/games/tower-tumble"});
    ASSERT_FALSE(analytics.events.empty());
    EXPECT_EQ(analytics.events.back(), "AdCrossPromoClick CrossPromoType=PromoGameB");
    rt::AnalyticsService::SetCurrent(previous);
}

// A game whose pictures are not all there is not promoted: the lure area stays empty, and the
// log says which game lacks its picture.
TEST_F(ResultLuresTest, ACrossPromotionWithAMissingPictureHidesItself) {
    StartFirstRun();
    KZCrossPromoManager* manager = KZCrossPromoManager::Instance();
    ASSERT_NE(manager, nullptr);
    for (auto& icon : manager->dicCrossPromoAppIcon)
        icon.reset();
    manager->textureLoader = [](const std::string&) { return rt::TexturePtr(); };
    rt::LogCapture log;
    DieWithLure(KZResultLureType::CrossPromo, 2);
    EXPECT_FALSE(Promo()->GetNode()->ActiveSelf());
    EXPECT_TRUE(
        log.Contains(rt::LogLevel::Error,
                     "\n\n ********* KAZEMO Error ********** \n PromoGameC doesn't have texture. \n\n"));
    EXPECT_EQ(rt::Random::ScriptedRemaining(), 0) << "the draw was the promotion's";
    EXPECT_EQ(Run("get buttons")["buttons"].dump().find("Download Btn"), std::string::npos);
}

// The promotion never shares the screen with an ad: once one is wanted it goes on the next frame.
TEST_F(ResultLuresTest, ACrossPromotionGivesWayToAnAd) {
    StartFirstRun();
    DieWithLure(KZResultLureType::CrossPromo);
    ASSERT_TRUE(Promo()->GetNode()->ActiveInHierarchy());
    KZADBannerManager::Instance()->ShowAd(KZAdPlacement::Always, 0.0f);
    Run("frames 1");
    EXPECT_FALSE(Promo()->GetNode()->ActiveSelf());
}

}  // namespace
}  // namespace result_test
