/*
 * Checks number formatting, device classification, canvas width and the shipped settings by
 * calling the game's functions directly, with no running game. The number table feeds one
 * parameterized test that puts each value through the 64-bit formatter and, where it fits, the int
 * one. The canvas width test shares the process-wide screen and a cached width with other code, so
 * it has to reset the cache before and after its own changes. The settings test reads the real
 * settings file from the source assets.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "flow/KZConst.h"
#include "flow/KZGlobalFunctions.h"
#include "platform/core/Settings.h"
#include "platform/loop/Screen.h"
#include "platform/services/OpenUrl.h"
#include "ui/home/KZUIKAZEMOSiteBtn.h"
#include "ui/home/KZUIKAZEMOStoreBtn.h"

namespace {

struct NumberCase {
    int64_t value;
    const char* text;
};

class NumberText : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberText, BothWidthsGroupByThousands) {
    const NumberCase& c = GetParam();
    EXPECT_EQ(KZGlobalFunctions::GetModifiedNumberText(c.value), c.text);
    // The cast below would change a value outside the int range, so 9000000000 goes through the
    // 64-bit overload only, while 2147483647 is the largest that takes both.
    if (c.value >= INT32_MIN && c.value <= INT32_MAX) {
        EXPECT_EQ(KZGlobalFunctions::GetModifiedNumberText(static_cast<int>(c.value)), c.text);
    }
}

// Commas go in at the thousands and the millions only, so 2147483647 becomes "2147,483,647" with
// no third comma. Negative numbers get none: -123456 stays as it is.
INSTANTIATE_TEST_SUITE_P(Table, NumberText,
                         ::testing::Values(NumberCase{0, "0"}, NumberCase{999, "999"},
                                           NumberCase{1000, "1,000"}, NumberCase{1005, "1,005"},
                                           NumberCase{999999, "999,999"}, NumberCase{1000000, "1,000,000"},
                                           NumberCase{12345678, "12,345,678"},
                                           NumberCase{2147483647, "2147,483,647"}, NumberCase{-12, "-12"},
                                           NumberCase{-123456, "-123456"},
                                           NumberCase{9000000000LL, "9000,000,000"}),
                         [](const ::testing::TestParamInfo<NumberCase>& info) {
                             const int64_t v = info.param.value;
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, and they must be unique, so -12 is named "Minus12".
                             return (v < 0 ? "Minus" : "") + std::to_string(v < 0 ? -v : v);
                         });

TEST(DeviceType, DecidedByDensityIndependentSize) {
    EXPECT_EQ(KZConst::DeviceTypeFor(1080, 1920, 480), KZDeviceType::Phone);   // 360 x 640
    EXPECT_EQ(KZConst::DeviceTypeFor(1536, 2048, 320), KZDeviceType::Tablet);  // 768 x 1024
    // 240 dpi is a factor of 1.5, which rounds to 2: 1456 / 2 = 728 still counts as a tablet.
    EXPECT_EQ(KZConst::DeviceTypeFor(1456, 2000, 240), KZDeviceType::Tablet);
    // 1454 / 2 = 727, one under the tablet limit. Dividing by an unrounded 1.5 would give about
    // 969, a tablet, so this case also pins the rounding.
    EXPECT_EQ(KZConst::DeviceTypeFor(1454, 2000, 240), KZDeviceType::Phone);
    // 400 dpi is 2.5, which rounds to the even 2, not 3.
    EXPECT_EQ(KZConst::DeviceTypeFor(1500, 1500, 400), KZDeviceType::Tablet);
    // An unknown or tiny density divides by zero: a tablet.
    EXPECT_EQ(KZConst::DeviceTypeFor(480, 800, 0), KZDeviceType::Tablet);
    EXPECT_EQ(KZConst::DeviceTypeFor(480, 800, 70), KZDeviceType::Tablet);
}

TEST(CanvasWidth, ComputedOnceFromTheFirstScreen) {
    KZConst::ResetCache();
    rt::Screen saved = rt::Screen::Current();
    rt::Screen::Current().width = 1440;
    rt::Screen::Current().height = 2960;
    // 1920 * 1440 / 2960 = 934.054.
    EXPECT_NEAR(KZConst::CanvasWidth(), 934.054f, 1e-3f);
    rt::Screen::Current().width = 2960;  // the screen turns: the width stays
    rt::Screen::Current().height = 1440;
    EXPECT_NEAR(KZConst::CanvasWidth(), 934.054f, 1e-3f);
    rt::Screen::Current() = saved;
    // Without this second reset the width cached from the 1440 x 2960 screen would outlive the
    // test.
    KZConst::ResetCache();
    EXPECT_EQ(KZConst::CanvasWidth(), 1080.0f);
}

// The shipped settings give every address and id the game reads a value, so no button ever
// opens an empty address; every address is one the game would open.
TEST(ShippedSettings, GiveEveryLinkAndIdAValue) {
    rt::Settings settings;
    ASSERT_TRUE(settings.LoadFile(std::string(RT_SOURCE_ASSETS) + "/settings.json"));
    const char* links[] = {"links.thisAppSiteUrl",
                           "links.socialAppUrl",
                           "links.socialSiteUrl",
                           KZUIKAZEMOSiteBtn::SiteUrlSettingKey,
                           KZUIKAZEMOStoreBtn::StoreUrlSettingKey,
                           "crossPromo.downloadUrls.PromoGameA",
                           "crossPromo.downloadUrls.PromoGameB",
                           "crossPromo.downloadUrls.PromoGameC"};
    for (const char* key : links) {
        SCOPED_TRACE(key);
        // An empty refusal means the address is accepted; comparing the text shows the reason when
        // a check fails.
        EXPECT_EQ(rt::OpenUrlRefusal(settings.String(key)), "");
    }
    const char* ids[] = {"obscuredStoreKey",
                         "links.thisAppBundleId",
                         "ads.networkA.appId",
                         "ads.networkA.bannerPhoneId",
                         "ads.networkA.bannerTabletId",
                         "ads.networkA.mrecId",
                         "ads.networkA.interstitialId",
                         "ads.networkA.rewardVideoId",
                         "ads.networkB.gameId"};
    for (const char* key : ids)
        EXPECT_FALSE(settings.String(key).empty()) << key;
}

}  // namespace
