// The simulated networks' settings: good values are taken, a bad or missing one is an error
// naming the file and the key, and its default holds.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/services/SimAdSettings.h"

namespace ads_test {
namespace {

// Reads two blocks of one JSON text through SimAdSettings::Read, one with four good values and one
// with four bad ones. The good block is compared with its literals, the bad one with a
// default-constructed SimAdSettings. One bad key must not end the read: a single call has to log
// all four.
TEST(SimAdSettings, TakesGoodValuesAndNamesEachBadOne) {
    rt::Settings settings;
    ASSERT_TRUE(settings.LoadText(R"({"ads": {
        "good": {"enabled": false, "fillRate": 0.25, "loadDelaySeconds": 0, "failureRate": 1},
        "bad": {"enabled": "yes", "fillRate": 1.5, "loadDelaySeconds": -2, "failureRate": "often"}}})",
                                  "test-settings.json"));
    const rt::SimAdSettings good = rt::SimAdSettings::Read(settings, "ads.good");
    EXPECT_FALSE(good.enabled);
    EXPECT_EQ(good.fillRate, 0.25);
    // Whole numbers in the JSON count as good for these fields, and 1 passes as a failure rate
    // where 1.5 is refused as a fill rate.
    EXPECT_EQ(good.loadDelaySeconds, 0.0);
    EXPECT_EQ(good.failureRate, 1.0);

    // Has to exist before the second read, since the errors are logged while Read runs.
    rt::LogCapture log;
    const rt::SimAdSettings bad = rt::SimAdSettings::Read(settings, "ads.bad");
    const rt::SimAdSettings defaults;
    EXPECT_EQ(bad.enabled, defaults.enabled);
    EXPECT_EQ(bad.fillRate, defaults.fillRate);
    EXPECT_EQ(bad.loadDelaySeconds, defaults.loadDelaySeconds);
    EXPECT_EQ(bad.failureRate, defaults.failureRate);
    for (const char* key :
         {"ads.bad.enabled", "ads.bad.fillRate", "ads.bad.loadDelaySeconds", "ads.bad.failureRate"})
        EXPECT_TRUE(log.Contains(rt::LogLevel::Error, key)) << key;
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "test-settings.json"));
    EXPECT_TRUE(log.Contains("must be a number from 0"));
}

}  // namespace
}  // namespace ads_test
