// The interstitial's frequency rule on its own: an adapter that always has an ad, and game time
// moved on between requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/KZADInterstitialManager.h"
#include "platform/services/RecordingAnalyticsService.h"
#include "services/KZAnalyticsManager.h"
#include "support/EngineFixture.h"

namespace ads_test {
namespace {

class AlwaysLoaded : public KZADFrame {
public:
    int shows = 0;
    bool HasInterstitial() override { return true; }
    void ShowInterstitial() override { ++shows; }
    const char* NetworkName() const override { return "F"; }
};

// Network 0 is the always-loaded adapter; network 1 stands for none.
class OneNetworkInterstitial : public KZADInterstitialManager {
public:
    AlwaysLoaded* adapter = nullptr;

protected:
    KZADFrame* GetAdFrame(int adIndex) override { return adIndex == 0 ? adapter : nullptr; }
};

class KZADInterstitialManagerTest : public rt::test::EngineFixture {
protected:
    KZADInterstitialManagerTest() {
        manager = Make<OneNetworkInterstitial>("Ads");
        manager->adapter = manager->GetNode()->AddComponent<AlwaysLoaded>();
        Step();
        MoveTo(31.0);  // both set-up steps are done, whichever came first
        EXPECT_EQ(manager->lAdFrame.size(), 1u);
    }
    // Game time jumps to one frame before `seconds`; a frame then brings it there.
    void MoveTo(double seconds) {
        engine.GetTime().time = seconds - 1.0 / 60.0;
        Step();
    }
    OneNetworkInterstitial* manager = nullptr;
};

// From launch, with more than 120 s between requests: requests 2, 6 and 10 show, no other.
TEST_F(KZADInterstitialManagerTest, OfTenRequestsTheSecondSixthAndTenthShow) {
    rt::RecordingAnalyticsService analytics;
    rt::AnalyticsService::SetCurrent(&analytics);
    Make<KZAnalyticsManager>("Analytics")->Create();
    std::vector<int> shown;
    double now = 100.0;
    for (int request = 1; request <= 10; ++request) {
        MoveTo(now);
        if (manager->ShowIfAvailable(KZAdPlacement::Home)) {
            shown.push_back(request);
            EXPECT_TRUE(manager->isShown);
            Step();
            manager->DidClose();
            EXPECT_NEAR(manager->lastAdShownTime, now + 1.0 / 60.0, 0.001) << "the time of the close";
        }
        now += 121.0;
    }
    rt::AnalyticsService::SetCurrent(nullptr);
    EXPECT_EQ(shown, (std::vector<int>{2, 6, 10}));
    EXPECT_EQ(manager->adapter->shows, 3);
    EXPECT_EQ(analytics.events, std::vector<std::string>(3, "AdInterstitialShow Placement=Home"));
}

// The counter allows a show, but the clock does not: none within 90 s of launch, none within
// 120 s of the last close; a close that comes when nothing is shown changes nothing.
TEST_F(KZADInterstitialManagerTest, NoneShowsWithinTheCapAfterLaunchOrAfterTheLastClose) {
    manager->showRequestCount = 10;
    MoveTo(89.9);
    EXPECT_FALSE(manager->IsAvailable());
    MoveTo(90.1);
    EXPECT_TRUE(manager->IsAvailable());
    manager->ShowAd(KZAdPlacement::Home);
    MoveTo(95.0);
    manager->DidClose();
    manager->DidClose();
    EXPECT_NEAR(manager->lastAdShownTime, 95.0, 0.01);
    manager->showRequestCount = 10;
    MoveTo(214.9);
    EXPECT_FALSE(manager->IsAvailable());
    MoveTo(215.1);
    EXPECT_TRUE(manager->IsAvailable());
}

}  // namespace
}  // namespace ads_test
