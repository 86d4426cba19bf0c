/*
 * Checks the coin part of the navigation bar: the balance that counts up or down, the gain label
 * beside it, the icon positions, the warning when coins are lacking and the shop button. Most
 * tests set a balance, step whole frames of 1/60 s and read the texts, opacities and scales on the
 * way. SetCoinCount with one argument sets the balance directly; a second argument gives the
 * change, which drives the count and the gain label. The first argument is the new balance in both
 * forms.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "NaviFixture.h"
#include "flow/KZGlobalFunctions.h"

namespace ui_test {
namespace {

class KZUINaviCoinTest : public NaviFixture {
protected:
    // The bar is loaded in the constructor, so its parts are there when a test body starts.
    KZUINaviCoinTest() { LoadBar(); }
    float IconX(const char* path) const {
        return Part(path)->GetComponent<rt::RectTransform>()->anchoredPosition.x;
    }
};

TEST_F(KZUINaviCoinTest, BalanceCountsThroughAChangeInAtMostOneSecond) {
    struct Case {
        // The halfway frame is chosen to avoid exact whole values: 31 of 60 frames through +50 is
        // 125.8, shown as 125, and through -30 it is 114.5, shown as 114.
        int before, add;
        int halfwayFrames;
        const char* halfway;
    };
    const Case cases[] = {
        {100, 3, 0, "103"},      // below 4 coins: at once
        {100, 5, 15, "102"},     // 0.5 s, truncated on the way
        {100, 50, 31, "125"},    // 5 s capped at 1 s
        {130, -30, 31, "114"},   // spending counts down
        {990, 20, 60, "1,010"},  // 2 s capped: 1 s, so done at 60 frames
    };
    for (const Case& c : cases) {
        // Set directly, so a case starts from its own balance and not from the one before.
        coins->SetCoinCount(c.before);
        const int after = c.before + c.add;
        coins->SetCoinCount(after, c.add);
        const float seconds = KZUINaviCoinContainer::CountUpDuration(c.add);
        if (seconds == 0.0f) {
            EXPECT_EQ(Balance(), c.halfway) << "change " << c.add;
            continue;
        }
        Step(1);
        EXPECT_NE(Balance(), std::to_string(after)) << "change " << c.add << " counts";
        Step(c.halfwayFrames - 1);
        EXPECT_EQ(Balance(), c.halfway) << "change " << c.add;
        // Steps the rest of the count. A change of 5 has 30 - 15 = 15 frames left; the case that
        // is done at 60 frames has none.
        Step(static_cast<int>(seconds * 60.0f + 0.5f) - c.halfwayFrames);
        EXPECT_EQ(Balance(), KZGlobalFunctions::GetModifiedNumberText(after)) << "change " << c.add;
    }
    EXPECT_FLOAT_EQ(KZUINaviCoinContainer::CountUpDuration(5), 0.5f);
    EXPECT_FLOAT_EQ(KZUINaviCoinContainer::CountUpDuration(50), 1.0f);
    // The sign does not matter: a tenth of a second per coin, here for 4 coins, the smallest
    // change that is counted through.
    EXPECT_FLOAT_EQ(KZUINaviCoinContainer::CountUpDuration(-4), 0.4f);
}

TEST_F(KZUINaviCoinTest, AChangeOfZeroChangesNothing) {
    coins->SetCoinCount(42);
    coins->SetCoinCount(42, 0);
    Step(20);
    EXPECT_EQ(Balance(), "42");
    EXPECT_FLOAT_EQ(GainAlpha(), 0.0f);
    EXPECT_EQ(coins->addContainer->playAddCoinNum, 0);
}

// A balance set directly (loaded data) must not be overwritten by a count-up still running.
TEST_F(KZUINaviCoinTest, SettingTheBalanceStopsARunningCountUp) {
    coins->SetCoinCount(150, 50);
    // 10 of the 60 frames of the count have run. The 60 frames after the direct set would be
    // enough for the other 50, had it gone on.
    Step(10);
    coins->SetCoinCount(7);
    Step(60);
    EXPECT_EQ(Balance(), "7");
}

TEST_F(KZUINaviCoinTest, IconSitsLeftOfTheBalanceText) {
    coins->SetCoinCount(1234);
    // 36 units per character plus 24. The balance reads "1,234", so the separator counts as a
    // fifth character: 5 x 36 + 24 = 204.
    EXPECT_FLOAT_EQ(IconX("Coin Container/Curr Coin Icon"), -(5 * 36 + 24));
    coins->SetCoinCount(7);
    EXPECT_FLOAT_EQ(IconX("Coin Container/Curr Coin Icon"), -(36 + 24));
}

TEST_F(KZUINaviCoinTest, GainLabelTextAndIconOffset) {
    struct Case {
        int add;
        const char* text;
        float iconX;
    };
    // Each digit adds 33 units: "+3" is at 76, "+30" at 109 and "+1500" at 76 + 3 x 33 = 175. A
    // minus takes 16.5 less than a plus, and the label has no thousands separator.
    const Case cases[] = {
        {30, "+30", -109.0f}, {-30, "-30", -92.5f}, {3, "+3", -76.0f}, {1500, "+1500", -175.0f}};
    int sum = 0;
    for (const Case& c : cases) {
        coins->SetCoinCount(1000 + c.add, c.add);
        sum += c.add;
        EXPECT_EQ(Gain(), c.text);
        EXPECT_FLOAT_EQ(IconX("Coin Container/Add Container/Icon"), c.iconX) << c.text;
    }
    // The changes add up over the calls, spending included: 30 - 30 + 3 + 1500 = 1503.
    EXPECT_EQ(coins->addContainer->playAddCoinNum, sum);
    coins->addContainer->AddCoin(0);
    EXPECT_EQ(Gain(), "0");
}

TEST_F(KZUINaviCoinTest, GainLabelFadesOutThreeSecondsAfterItAppearedAndComesBackFromWhereItWas) {
    coins->SetCoinCount(103, 3);
    Step(18);
    EXPECT_FLOAT_EQ(GainAlpha(), 1.0f);
    // 18 frames of fading in and 180 at full opacity have passed after this step; the fade-out is
    // due next.
    Step(180);
    EXPECT_FLOAT_EQ(GainAlpha(), 1.0f) << "still there just before the fade-out";
    // Half of the 18-frame fade-out, which leaves the opacity between its ends.
    Step(9);
    const float fading = GainAlpha();
    EXPECT_GT(fading, 0.2f);
    EXPECT_LT(fading, 1.0f);
    coins->SetCoinCount(104, 1);
    Step(1);
    EXPECT_GT(GainAlpha(), fading) << "back up from its current opacity";
    Step(18);
    EXPECT_FLOAT_EQ(GainAlpha(), 1.0f);
    // The second gain gets its full three seconds again, followed by the 18 frames of fading out.
    Step(180 + 18);
    EXPECT_FLOAT_EQ(GainAlpha(), 0.0f);
}

TEST_F(KZUINaviCoinTest, CoinLackPulsesTheBalanceAndShakesTheShopButton) {
    rt::Node* balance = Part("Coin Container/Curr Coin Count");
    rt::Node* shop = Part("Coin Container/Shop Btn");
    coins->FocusAniCurrentCoinLack();
    Step(18);
    EXPECT_NEAR(balance->LocalScale().x, 1.3f, 0.01f);
    EXPECT_FLOAT_EQ(balance->LocalScale().z, 1.0f);
    bool shook = false;
    // The angle passes through zero while shaking, so it is sampled in every frame instead of at
    // one chosen moment.
    for (int i = 0; i < 60; ++i) {
        Step();
        shook = shook || std::abs(shop->LocalEulerAngles().z) > 1.0f;
    }
    EXPECT_TRUE(shook);
    // 18 + 60 + 40 = 118 frames, almost 2 s, so both animations are over and must have returned
    // exactly to rest.
    Step(40);  // three round trips and six shakes of 0.3 s: 1.8 s
    EXPECT_EQ(balance->LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(shop->LocalEulerAngles(), glm::vec3(0.0f));
}

TEST_F(KZUINaviCoinTest, ShopButtonHidesForPlayAndReturnsForTheResult) {
    rt::Node* shop = Part("Coin Container/Shop Btn");
    navi->StartPlayBeginState();
    Step(18);
    EXPECT_FALSE(shop->ActiveSelf());
    navi->StartResultBeginState();
    // The button is active at once and then has 18 frames to grow back to full size.
    EXPECT_TRUE(shop->ActiveSelf());
    Step(18);
    EXPECT_EQ(shop->LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(navi->currWidgetColor, navi->darkWidgetColor) << "the result states tint the bar dark";
}

TEST_F(KZUINaviCoinTest, ShopButtonOpensTheShopOverTheCurrentScreen) {
    auto* shopBtn = coins->GetShopBtn();
    CountingPanel* home = AddPanel("Home Panel");
    home->Show();
    Step(18);
    shopBtn->OnClick();
    EXPECT_EQ(Stack(), "[Home Panel]") << "without a shop screen nothing happens";
    EXPECT_TRUE(home->IsShown());

    CountingPanel* shop = AddPanel("Shop Panel");
    container->shopPanel = shop;
    shopBtn->OnClick();
    EXPECT_EQ(Stack(), "[Home Panel, Shop Panel]");
    EXPECT_FALSE(home->IsShown());
    Step(18);
    // A second click must neither add the shop to the stack again nor replay its fade, hence the
    // single finished show below.
    shopBtn->OnClick();  // already open
    EXPECT_EQ(Stack(), "[Home Panel, Shop Panel]");
    EXPECT_TRUE(shop->IsShown());
    EXPECT_EQ(shop->finishShows, 1);
}

}  // namespace
}  // namespace ui_test
