// The banner and the rectangle on the first simulated network: delayed shows, hiding while a
// show is pending, a failed banner load and its retry, and where the rectangle sits.
#include <gtest/gtest.h>

#include "AdGameFixture.h"
#include "ads/KZADNetworkA.h"
#include "platform/services/SimAdBannerView.h"
#include "platform/ui/RectTransform.h"

namespace ads_test {
namespace {

class AdViewTest : public AdGameFixture {
protected:
    nlohmann::json BannerState() { return Ads()["banner"]; }
    static KZADNetworkA* NetworkA() {
        return KZADManager::Instance()->GetNode()->GetComponent<KZADNetworkA>();
    }
};

// A second request within the delay replaces the pending show (it shows 3 s after the second);
// a request while a banner is shown is ignored.
TEST_F(AdViewTest, ASecondBannerRequestWithinTheDelayReplacesThePendingShow) {
    ReachHome();
    Banner()->ShowAd(KZAdPlacement::Always, 3.0f);
    Run("wait 1");
    Banner()->ShowAd(KZAdPlacement::Always, 3.0f);
    Run("wait 2.5");
    EXPECT_EQ(BannerState()["shown"], false) << "the first request's show was replaced";
    EXPECT_EQ(BannerState()["wanted"], true);
    Run("wait 0.6");
    EXPECT_EQ(BannerState()["shown"], true);
    EXPECT_EQ(BannerState()["status"], "Loading") << "the first show creates the view and loads it";
    Run("ads load a banner");
    EXPECT_EQ(BannerState()["onScreen"], true);

    Banner()->ShowAd(KZAdPlacement::Home, 0.0f);
    Run("frames 2");
    EXPECT_EQ(BannerState()["placement"], "Always") << "ignored while a banner is shown";
}

// HideAd(false) while a show is pending: nothing shows, the banner is not wanted.
TEST_F(AdViewTest, HidingDuringAPendingShowCancelsIt) {
    ReachHome();
    Banner()->ShowAd(KZAdPlacement::Always, 3.0f);
    Run("wait 1");
    Banner()->HideAd(false);
    Run("wait 3");
    EXPECT_EQ(BannerState()["shown"], false);
    EXPECT_EQ(BannerState()["wanted"], false);
    EXPECT_EQ(BannerState()["status"], "None") << "the network was never asked";
}

// A load that fails while wanted: hidden and no longer wanted; 3 s later the network is asked
// again, and the banner that then loads stays hidden until the next request shows it.
TEST_F(AdViewTest, AFailedBannerLoadIsRetriedThreeSecondsLaterWithoutShowing) {
    ReachHome();
    Banner()->ShowAd(KZAdPlacement::Always, 0.0f);
    Run("frames 2");
    ASSERT_EQ(BannerState()["status"], "Loading");
    Run("ads fail a banner");
    EXPECT_EQ(BannerState()["status"], "LoadFail");
    EXPECT_EQ(BannerState()["wanted"], false);
    EXPECT_EQ(BannerState()["shown"], false);
    Run("wait 2.9");
    EXPECT_EQ(BannerState()["status"], "LoadFail");
    Run("wait 0.2");
    EXPECT_EQ(BannerState()["status"], "Loading") << "asked again after 3 s";
    Run("ads load a banner");
    EXPECT_EQ(BannerState()["status"], "LoadSuccess");
    EXPECT_EQ(BannerState()["onScreen"], false) << "loaded while not wanted: hidden";
    Banner()->ShowAd(KZAdPlacement::Always, 0.0f);
    Run("frames 2");
    EXPECT_EQ(BannerState()["onScreen"], true) << "the next request shows the loaded banner";
}

// On 1080 x 1920 at 480 dpi (d = 3, 360 x 640 units) the rectangle is 300 x 250 units at
// (30, 384): 900 x 750 canvas units with its top-left corner 1152 below the top.
TEST_F(AdViewTest, TheRectangleSitsCentredWithItsTopAtSixtyPercent) {
    ReachHome();
    nlohmann::json mrec = Ads()["mrec"];
    EXPECT_EQ(mrec["x"], 30.0);
    EXPECT_EQ(mrec["y"], 384.0);
    EXPECT_EQ(mrec["width"], 300.0);
    EXPECT_EQ(mrec["height"], 250.0);
    KZADMRecManager::Instance()->ShowAd(KZAdPlacement::Result, 0.0f);
    Run("frames 2");
    Run("ads load a mrec");
    ASSERT_EQ(Ads()["mrec"]["onScreen"], true);
    const rt::RectTransform* rect = NetworkA()->mrecView->GetNode()->GetComponent<rt::RectTransform>();
    EXPECT_EQ(rect->sizeDelta, glm::vec2(900.0f, 750.0f));
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(90.0f, -1152.0f));
    EXPECT_TRUE(KZADMRecManager::Instance()->IsShown());
    // A failed load hides it for good (no retry).
    KZADMRecManager::Instance()->HideAd(false);
    KZADMRecManager::Instance()->ShowAd(KZAdPlacement::Result, 0.0f);
    Run("frames 2");
    Run("ads fail a mrec");
    Run("wait 4");
    EXPECT_EQ(Ads()["mrec"]["wanted"], false);
    EXPECT_EQ(Ads()["mrec"]["status"], "LoadFail");
}

struct GeometryCase {
    const char* name;
    int width, height;
    float dpi;
    int density;
    double posX, posY;
};

class MRecGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(MRecGeometry, FollowsTheScreensDensityIndependentSize) {
    const GeometryCase& c = GetParam();
    const KZADMRecManager::Geometry g = KZADMRecManager::GeometryFor(c.width, c.height, c.dpi);
    EXPECT_EQ(g.density, c.density);
    EXPECT_DOUBLE_EQ(g.posX, c.posX);
    EXPECT_DOUBLE_EQ(g.posY, c.posY);
    EXPECT_EQ(g.width, 300.0);
    EXPECT_EQ(g.height, 250.0);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, MRecGeometry,
    ::testing::Values(GeometryCase{"Phone480dpi", 1080, 1920, 480.0f, 3, 30.0, 384.0},
                      GeometryCase{"Phone320dpi", 720, 1280, 320.0f, 2, 30.0, 384.0},
                      // 2.5 and 1.5 both go to the even neighbour, 2.
                      GeometryCase{"HalfDownToEven400dpi", 1080, 1920, 400.0f, 2, 120.0, 576.0},
                      GeometryCase{"HalfUpToEven240dpi", 1080, 1920, 240.0f, 2, 120.0, 576.0},
                      // Under 80 dpi, or unknown: one pixel per unit rather than a division by 0.
                      GeometryCase{"Under80dpi", 540, 960, 72.0f, 1, 120.0, 576.0},
                      GeometryCase{"UnknownDensity", 540, 960, 0.0f, 1, 120.0, 576.0}),
    [](const ::testing::TestParamInfo<GeometryCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ads_test
