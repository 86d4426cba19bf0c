// The embedded analytics service: one JSON object a line with its time and session, parameters
// keeping their types; not ready until its folder can be written (events kept meanwhile, up to a
// bound); a line whole or not at all on a full disk, the failure said once; the file rotated.
#include "platform/services/JsonLinesAnalyticsService.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "data/TempDirectory.h"
#include "platform/core/AllocationCount.h"
#include "platform/core/Log.h"
#include "support/AnalyticsEvents.h"
#include "support/SmallFileSystem.h"

namespace {

using rt::AnalyticsDependencyStatus;
using rt::JsonLinesAnalyticsService;
using rt::test::ReadAnalyticsLines;

// Polls the service, as the frame loop does, until the fix has answered.
bool PollUntil(JsonLinesAnalyticsService& service, const bool& answered) {
    for (int i = 0; i < 500 && !answered; ++i) {
        service.Poll();
        if (!answered) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return answered;
}

TEST(JsonLinesAnalyticsServiceTest, EachEventIsOneLineWithTimeSessionAndTypedParameters) {
    TempDirectory dir;
    JsonLinesAnalyticsService analytics(dir.Path());
    ASSERT_EQ(analytics.CheckDependencies(), AnalyticsDependencyStatus::Available);
    analytics.SetCollectionEnabled(true);
    analytics.LogEvent("Progress",
                       {{"ChallengeType", std::string_view("AccelDailyTotal")}, {"UserLevel", int64_t{7}}});
    // Quotes, backslashes, control bytes and a byte that is not UTF-8 still make valid JSON.
    analytics.LogEvent("Buy", {{"Product", std::string_view("Face \"A\"\\\n\xff\xc3\xa9")}, {"Ratio", 0.5}});
    const std::vector<nlohmann::json> lines = ReadAnalyticsLines(analytics.Path());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "Progress");
    EXPECT_EQ(lines[0]["params"]["ChallengeType"], "AccelDailyTotal");
    EXPECT_TRUE(lines[0]["params"]["UserLevel"].is_number_integer());
    EXPECT_EQ(lines[0]["params"]["UserLevel"], 7);
    EXPECT_EQ(lines[1]["params"]["Product"], "Face \"A\"\\\n\xef\xbf\xbd\xc3\xa9");
    EXPECT_DOUBLE_EQ(lines[1]["params"]["Ratio"].get<double>(), 0.5);
    const std::regex utc(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    for (const nlohmann::json& line : lines) {
        EXPECT_TRUE(std::regex_match(line["time"].get<std::string>(), utc)) << line["time"];
        EXPECT_EQ(line["session"], analytics.SessionId());
    }
    EXPECT_EQ(analytics.SessionId().size(), 32u);
    EXPECT_NE(JsonLinesAnalyticsService(dir.Path()).SessionId(), analytics.SessionId()) << "one id per run";
}

// Logging while collecting builds no string: an event raised during play costs no allocation.
TEST(JsonLinesAnalyticsServiceTest, LoggingWhileCollectingTouchesNoHeap) {
    TempDirectory dir;
    JsonLinesAnalyticsService analytics(dir.Path());
    analytics.SetCollectionEnabled(true);
    analytics.LogEvent("Progress",
                       {{"ChallengeType", std::string_view("CoinPlayTotal")}, {"UserLevel", int64_t{3}}});
    const int64_t before = rt::ThreadAllocationCount();
    analytics.LogEvent("Progress",
                       {{"ChallengeType", std::string_view("CoinPlayTotal")}, {"UserLevel", int64_t{3}}});
    EXPECT_EQ(rt::ThreadAllocationCount() - before, 0);
    EXPECT_EQ(ReadAnalyticsLines(analytics.Path()).size(), 2u);
}

// A data folder that does not exist yet: not ready; the fix makes it on its own thread and answers
// on a later poll, never inside the call. Events before that are kept, in order, and written
// when collection is enabled.
TEST(JsonLinesAnalyticsServiceTest, NotReadyUntilTheFolderIsMadeAndKeepsEventsMeanwhile) {
    TempDirectory dir;
    const std::string folder = dir.Path() + "/not/yet";
    JsonLinesAnalyticsService analytics(folder);
    EXPECT_EQ(analytics.CheckDependencies(), AnalyticsDependencyStatus::UnavailableMissing);
    analytics.LogEvent("LaunchWith", {{"NotiType", std::string_view("Local")}});
    bool answered = false;
    analytics.FixDependenciesAsync([&] { answered = true; });
    EXPECT_FALSE(answered) << "the answer comes from a later poll";
    analytics.LogEvent("Share", {{"ShareType", std::string_view("Native")}});
    ASSERT_TRUE(PollUntil(analytics, answered));
    EXPECT_EQ(analytics.CheckDependencies(), AnalyticsDependencyStatus::Available);
    EXPECT_FALSE(std::filesystem::exists(analytics.Path())) << "nothing written before collection";
    EXPECT_EQ(analytics.QueuedEventCount(), 2u);
    analytics.SetCollectionEnabled(true);
    const std::vector<nlohmann::json> lines = ReadAnalyticsLines(analytics.Path());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "LaunchWith");
    EXPECT_EQ(lines[1]["event"], "Share");
}

// The queue is bounded: the newest beyond it are dropped and counted in one warning.
TEST(JsonLinesAnalyticsServiceTest, TheQueueBeforeReadyKeepsItsBoundAndSaysWhatItDropped) {
    TempDirectory dir;
    JsonLinesAnalyticsService analytics(dir.Path());
    const std::size_t extra = 5;
    for (std::size_t i = 0; i < JsonLinesAnalyticsService::MaxQueuedEvents + extra; ++i)
        analytics.LogEvent("Continue", {{"price", static_cast<int64_t>(i)}});
    rt::LogCapture log;
    analytics.SetCollectionEnabled(true);
    const std::vector<nlohmann::json> lines = ReadAnalyticsLines(analytics.Path());
    ASSERT_EQ(lines.size(), JsonLinesAnalyticsService::MaxQueuedEvents);
    EXPECT_EQ(lines.front()["params"]["price"], 0);
    EXPECT_EQ(lines.back()["params"]["price"], JsonLinesAnalyticsService::MaxQueuedEvents - 1);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Warning, std::to_string(extra) + " events were dropped"));
}

TEST(JsonLinesAnalyticsServiceTest, AFolderThatCannotBeWrittenIsNotReadyAndAFixDoesNotMakeItSo) {
    TempDirectory dir;
    const std::string file = dir.File("a-file");
    std::ofstream(file) << "x";
    JsonLinesAnalyticsService analytics(file);  // a "folder" that is a plain file
    EXPECT_EQ(analytics.CheckDependencies(), AnalyticsDependencyStatus::UnavailableNotWritable);
    bool answered = false;
    analytics.FixDependenciesAsync([&] { answered = true; });
    ASSERT_TRUE(PollUntil(analytics, answered));
    EXPECT_EQ(analytics.CheckDependencies(), AnalyticsDependencyStatus::UnavailableNotWritable);
}

// A disk that takes part of a line and then is full: the file is cut back to the line's start,
// so no torn line stays; the failure is said once, and its end with the count of lost lines.
ssize_t HalfThenFull(int fd, const void* data, std::size_t size) {
    if (size > 1) return ::write(fd, data, size / 2);
    errno = ENOSPC;
    return -1;
}
ssize_t FullDisk(int, const void*, std::size_t) {
    errno = ENOSPC;
    return -1;
}

TEST(JsonLinesAnalyticsServiceTest, AFullDiskLeavesNoTornLineAndIsSaidOnce) {
    TempDirectory dir;
    JsonLinesAnalyticsService analytics(dir.Path());
    analytics.SetCollectionEnabled(true);
    analytics.LogEvent("Share", {{"ShareType", std::string_view("Result")}});
    rt::LogCapture log;
    for (JsonLinesAnalyticsService::WriteFunction write : {&HalfThenFull, &FullDisk, &HalfThenFull}) {
        JsonLinesAnalyticsService::SetWriteFunctionForTest(write);
        analytics.LogEvent("AdInterstitialShow", {{"Placement", std::string_view("Home")}});
    }
    JsonLinesAnalyticsService::SetWriteFunctionForTest(nullptr);
    EXPECT_EQ(log.Count(rt::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Warning, "No space left on device"));
    analytics.LogEvent("Share", {{"ShareType", std::string_view("Native")}});
    EXPECT_TRUE(log.Contains(rt::LogLevel::Info, "3 events were lost"));

    std::ifstream in(analytics.Path());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines)
        EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    EXPECT_EQ(nlohmann::json::parse(lines[1])["params"]["ShareType"], "Native");
}

// The same on a real full disk: a tiny file system whose last free bytes sit in the file's last
// page, so that a line fits in part.
TEST(JsonLinesAnalyticsServiceTest, ARealFullDiskLeavesNoTornLine) {
    rt::test::SmallFileSystem disk(64);
    if (!disk.IsMounted()) GTEST_SKIP() << disk.WhyNot();
    JsonLinesAnalyticsService analytics(disk.Path());
    analytics.SetCollectionEnabled(true);
    // One line that ends 80 bytes before the end of a 4 KiB page: the next line (about 150
    // bytes) fits in part once every free page is taken.
    analytics.LogEvent("Buy", {{"Product", std::string_view("x")}});
    const auto firstLength = static_cast<std::size_t>(std::filesystem::file_size(analytics.Path()));
    const std::string padding(4096 - 80 - firstLength - 1, 'p');
    { std::ofstream(analytics.Path(), std::ios::app) << "{\"pad\":\"" << padding.substr(10) << "\"}\n"; }
    const auto before = std::filesystem::file_size(analytics.Path());
    ASSERT_EQ(before % 4096, 4096u - 80u);
    disk.Fill();
    rt::LogCapture log;
    analytics.LogEvent("AdInterstitialShow", {{"Placement", std::string_view("Home")}});
    EXPECT_EQ(std::filesystem::file_size(analytics.Path()), before) << "the part that fitted is cut back";
    EXPECT_EQ(log.Count(rt::LogLevel::Warning), 1);
    disk.Free();
    analytics.LogEvent("Share", {{"ShareType", std::string_view("Native")}});
    std::ifstream in(analytics.Path());
    int lines = 0;
    for (std::string line; std::getline(in, line); ++lines)
        EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    EXPECT_EQ(lines, 3);
}

TEST(JsonLinesAnalyticsServiceTest, AFileThatWouldPassTheRotationSizeIsRotatedKeepingOnePrevious) {
    TempDirectory dir;
    constexpr int64_t RotateBytes = 1000;
    JsonLinesAnalyticsService analytics(dir.Path(), RotateBytes);
    analytics.SetCollectionEnabled(true);
    constexpr int Events = 40;  // about 150 bytes each: several rotations
    for (int i = 0; i < Events; ++i)
        analytics.LogEvent("Continue", {{"price", int64_t{i}}});
    const std::vector<nlohmann::json> current = ReadAnalyticsLines(analytics.Path());
    const std::vector<nlohmann::json> previous = ReadAnalyticsLines(analytics.PreviousPath());
    EXPECT_LE(std::filesystem::file_size(analytics.Path()), RotateBytes);
    EXPECT_LE(std::filesystem::file_size(analytics.PreviousPath()), RotateBytes);
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(previous.empty());
    // The two files hold the newest events, in order, with none torn or doubled between them.
    EXPECT_EQ(current.back()["params"]["price"], Events - 1);
    EXPECT_EQ(previous.back()["params"]["price"].get<int>() + 1,
              current.front()["params"]["price"].get<int>());
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 2) << "one previous file only";
}

}  // namespace
