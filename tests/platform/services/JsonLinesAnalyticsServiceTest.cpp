// The embedded analytics service: one JSON object a line, parameters keeping their types, and an
// unwritable folder dropping events with one warning instead of failing the game.
#include "platform/services/JsonLinesAnalyticsService.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/TempDirectory.h"
#include "platform/core/Log.h"

namespace {

TEST(JsonLinesAnalyticsServiceTest, EachEventIsOneLineWithItsTypedParameters) {
    TempDirectory dir;
    rt::JsonLinesAnalyticsService analytics(dir.Path());
    analytics.LogEvent("Progress",
                       {{"ChallengeType", std::string("AccelDailyTotal")}, {"UserLevel", int64_t{7}}});
    analytics.LogEvent("LaunchWith", {{"NotiType", std::string("Local")}, {"Ratio", 0.5}});
    // The service is still alive here, so the events must reach the file as they are logged and
    // not only when it is destroyed.
    std::ifstream in(analytics.Path());
    std::vector<nlohmann::json> lines;
    // Parsing line by line proves the format: an object split over two lines, or two objects on
    // one, would make parse throw.
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    // Stops the test on a wrong count, because the indexing below would run past the vector.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "Progress");
    EXPECT_EQ(lines[0]["params"]["ChallengeType"], "AccelDailyTotal");
    // The type is checked apart from the value, since the JSON library compares 7 and 7.0 as
    // equal.
    EXPECT_TRUE(lines[0]["params"]["UserLevel"].is_number_integer());
    EXPECT_EQ(lines[0]["params"]["UserLevel"], 7);
    EXPECT_EQ(lines[1]["params"]["NotiType"], "Local");
    EXPECT_DOUBLE_EQ(lines[1]["params"]["Ratio"].get<double>(), 0.5);
}

TEST(JsonLinesAnalyticsServiceTest, AnUnwritableFolderDropsEventsWithOneWarning) {
    // Captured from before the service exists, so a warning counts whether the constructor or an
    // event raises it.
    rt::LogCapture log;
    rt::JsonLinesAnalyticsService analytics("/nonexistent/road-trot-analytics");
    analytics.LogEvent("Share", {{"ShareType", std::string("Native")}});
    analytics.LogEvent("Share", {{"ShareType", std::string("Native")}});
    EXPECT_EQ(log.Count(rt::LogLevel::Warning), 1);
}

}  // namespace
