// The event table as the embedded service writes it: each manager operation gives its event
// name and parameters, integers as numbers and the rest as strings, "None" for a missing
// challenge or share type and no event at all for a purchase or a link without its name. And
// the sink's start-up: collecting at once when the service is ready, else after the fix.
#include "services/KZAnalyticsManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "data/TempDirectory.h"
#include "platform/core/Log.h"
#include "platform/services/JsonLinesAnalyticsService.h"
#include "services/KZAnalyticsService.h"
#include "support/AnalyticsEvents.h"
#include "support/EngineFixture.h"

namespace {

using nlohmann::json;

class KZAnalyticsManagerTest : public rt::test::EngineFixture {
protected:
    // The service writes to the test's folder, or to `subfolder` of it (not made yet); with
    // `blocked`, a plain file stands where that subfolder's parent would be.
    explicit KZAnalyticsManagerTest(const std::string& subfolder = "", bool blocked = false)
        : sdk(Folder(dir, subfolder, blocked)) {
        engine.AddModule(&sdk);
        rt::AnalyticsService::SetCurrent(&sdk);
        manager = Make<KZAnalyticsManager>("Analytics");
    }
    ~KZAnalyticsManagerTest() override {
        rt::AnalyticsService::SetCurrent(nullptr);
        engine.RemoveModule(&sdk);
    }
    static std::string Folder(const TempDirectory& dir, const std::string& subfolder, bool blocked) {
        if (subfolder.empty()) return dir.Path();
        if (blocked) std::ofstream(dir.File("blocker")) << "x";
        return (blocked ? dir.File("blocker") : dir.Path()) + "/" + subfolder;
    }
    // Frames, with a little real time between them, until the fix (on its own thread) has
    // answered; the frames it took, or -1.
    int StepUntilAnswered() {
        for (int frame = 0; frame < 2000; ++frame) {
            if (Sink().HasAnswered()) return frame;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step();
        }
        return -1;
    }
    std::vector<json> Events() const { return rt::test::ReadAnalyticsEvents(dir.Path()); }
    KZAnalyticsService& Sink() const { return static_cast<KZAnalyticsService&>(*manager->lAnalytics.at(0)); }

    TempDirectory dir;
    rt::JsonLinesAnalyticsService sdk;
    KZAnalyticsManager* manager = nullptr;
};

struct EventCase {
    const char* name;
    std::function<void(KZAnalyticsManager&)> raise;
    json expected;  // null: nothing is sent
};

class EventTableTest : public KZAnalyticsManagerTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(EventTableTest, SendsTheEventOfTheTable) {
    manager->Create();
    GetParam().raise(*manager);
    const std::vector<json> events = Events();
    if (GetParam().expected.is_null()) {
        EXPECT_TRUE(events.empty()) << events.front();
        return;
    }
    ASSERT_EQ(events.size(), 1u);
    // Compared as JSON: 100 and "100" differ, so each parameter's type is pinned too.
    EXPECT_EQ(events[0], GetParam().expected);
}

json Event(const char* name, json params) {
    return {{"event", name}, {"params", std::move(params)}};
}

INSTANTIATE_TEST_SUITE_P(
    Events, EventTableTest,
    ::testing::Values(
        EventCase{"StageClearLevel3Stage12", [](auto& m) { m.StageClear(3, 12); },
                  Event("StageClear", {{"Stage", "Lv 3-012"}})},
        EventCase{"StageClearLevel10Stage123", [](auto& m) { m.StageClear(10, 123); },
                  Event("StageClear", {{"Stage", "Lv 10-123"}})},
        EventCase{"StageClearLevel2Stage5", [](auto& m) { m.StageClear(2, 5); },
                  Event("StageClear", {{"Stage", "Lv 2-005"}})},
        EventCase{"StageClearStage1234KeepsAllDigits", [](auto& m) { m.StageClear(1, 1234); },
                  Event("StageClear", {{"Stage", "Lv 1-1234"}})},
        EventCase{"ContinueForAVideo", [](auto& m) { m.Continue(0); }, Event("Continue", {{"price", 0}})},
        EventCase{"ContinueForCoins", [](auto& m) { m.Continue(100); }, Event("Continue", {{"price", 100}})},
        EventCase{"Buy", [](auto& m) { m.BuyCharacter("Face03"); }, Event("Buy", {{"Product", "Face03"}})},
        EventCase{"BuyWithoutAName", [](auto& m) { m.BuyCharacter(""); }, nullptr},
        EventCase{"ProgressStart", [](auto& m) { m.Progress("Start", "ScoreDailyTotal", 4, 0); },
                  Event("Progress", {{"ChallengeType", "ScoreDailyTotal"}, {"UserLevel", 4}})},
        EventCase{"ProgressCompleteWithoutAType", [](auto& m) { m.Progress("Complete", "", 12, 100); },
                  Event("Progress", {{"ChallengeType", "None"}, {"UserLevel", 12}})},
        EventCase{"RewardVideoShow", [](auto& m) { m.AdRewardVideoShow("Continue", "Continue"); },
                  Event("AdRewardVideoShow", {{"Placement", "Continue"}, {"RewardType", "Continue"}})},
        EventCase{"RewardVideoClick",
                  [](auto& m) { m.AdRewardVideoClick("DailyRewardDelay", "DailyRewardDelay_2"); },
                  Event("AdRewardVideoClick",
                        {{"Placement", "DailyRewardDelay"}, {"RewardType", "DailyRewardDelay_2"}})},
        EventCase{"BannerClick", [](auto& m) { m.AdBannerClick("Always"); },
                  Event("AdBannerClick", {{"Placement", "Always"}})},
        EventCase{"MRecClick", [](auto& m) { m.AdMRecClick("Result"); },
                  Event("AdMRecClick", {{"Placement", "Result"}})},
        EventCase{"InterstitialShow", [](auto& m) { m.AdInterstitialShow("Home"); },
                  Event("AdInterstitialShow", {{"Placement", "Home"}})},
        EventCase{"InterstitialClick", [](auto& m) { m.AdInterstitialClick("Result"); },
                  Event("AdInterstitialClick", {{"Placement", "Result"}})},
        EventCase{"AppWallShow", [](auto& m) { m.AdAppWallShow("Home"); },
                  Event("AdAppWallShow", {{"Placement", "Home"}})},
        EventCase{"AppWallClick", [](auto& m) { m.AdAppWallClick("Home"); },
                  Event("AdAppWallClick", {{"Placement", "Home"}})},
        EventCase{"CrossPromoClick", [](auto& m) { m.AdCrossPromoClick("PromoGameC"); },
                  Event("AdCrossPromoClick", {{"CrossPromoType", "PromoGameC"}})},
        EventCase{"StoreLink", [](auto& m) { m.ClickKAZEMOStore(); },
                  Event("OpenUrl", {{"Site", "KAZEMO-Store"}})},
        EventCase{"SiteLink", [](auto& m) { m.ClickKAZEMOSite(); },
                  Event("OpenUrl", {{"Site", "KAZEMO-Site"}})},
        EventCase{"LaunchLocal", [](auto& m) { m.LaunchWithLocalNotification(); },
                  Event("LaunchWith", {{"NotiType", "Local"}})},
        EventCase{"LaunchRemote", [](auto& m) { m.LaunchWithRemoteNotification(); },
                  Event("LaunchWith", {{"NotiType", "Remote"}})},
        EventCase{"ShareNative", [](auto& m) { m.Share("Native"); },
                  Event("Share", {{"ShareType", "Native"}})},
        EventCase{"ShareWithoutAType", [](auto& m) { m.Share(""); }, Event("Share", {{"ShareType", "None"}})},
        EventCase{"ALinkWithoutASiteSendsNothing", [](auto& m) { m.lAnalytics.at(0)->OpenUrl(""); },
                  nullptr}),
    [](const ::testing::TestParamInfo<EventCase>& info) { return std::string(info.param.name); });

// Every sink hears every event, in the order the sinks were registered; a second Create adds
// no second game sink (which would double every event).
TEST_F(KZAnalyticsManagerTest, EverySinkHearsEachEventInRegistrationOrder) {
    struct Heard : KZAnalytics {
        std::vector<std::string>* log;
        const char* who;
        void Continue(int price) override { log->push_back(std::string(who) + std::to_string(price)); }
        void StageClear(std::string_view stage) override {
            log->push_back(std::string(who) + std::string(stage));
        }
    };
    std::vector<std::string> log;
    manager->Create();
    manager->Create();
    for (const char* who : {"a:", "b:"}) {
        auto sink = std::make_unique<Heard>();
        sink->log = &log;
        sink->who = who;
        manager->AddAnalytics(std::move(sink));
    }
    manager->Continue(7);
    manager->StageClear(1, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:7", "b:7", "a:Lv 1-002", "b:Lv 1-002"}));
    EXPECT_EQ(Events().size(), 2u) << "one game sink";
}

TEST_F(KZAnalyticsManagerTest, AReadyServiceCollectsFromTheStart) {
    manager->Create();
    EXPECT_TRUE(Sink().HasAnswered());
    EXPECT_EQ(Sink().dependencyStatus, rt::AnalyticsDependencyStatus::Available);
    EXPECT_TRUE(sdk.IsCollectionEnabled());
}

// The data folder does not exist when the sink starts: the events raised before the fix answers
// reach the file once it has.
class UnreadyAnalyticsTest : public KZAnalyticsManagerTest {
protected:
    UnreadyAnalyticsTest() : KZAnalyticsManagerTest("later") {}
    std::string FolderLater() const { return dir.Path() + "/later"; }
};

TEST_F(UnreadyAnalyticsTest, EventsBeforeTheFixAnswersAreWrittenWhenItHas) {
    manager->Create();
    EXPECT_FALSE(Sink().HasAnswered());
    EXPECT_FALSE(sdk.IsCollectionEnabled());
    manager->LaunchWithLocalNotification();
    manager->Continue(0);
    ASSERT_GE(StepUntilAnswered(), 1) << "answered in a later frame";
    EXPECT_EQ(Sink().dependencyStatus, rt::AnalyticsDependencyStatus::Available);
    manager->Share("Native");
    const std::vector<json> events = rt::test::ReadAnalyticsEvents(FolderLater());
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["event"], "LaunchWith");
    EXPECT_EQ(events[1]["event"], "Continue");
    EXPECT_EQ(events[2]["event"], "Share");
}

// A folder that cannot be made (its parent is a plain file): the error with the status, and the
// game goes on.
class UnfixableAnalyticsTest : public KZAnalyticsManagerTest {
protected:
    UnfixableAnalyticsTest() : KZAnalyticsManagerTest("data", true) {}
};

TEST_F(UnfixableAnalyticsTest, AFolderThatCannotBeMadeLogsTheUnresolvedStatus) {
    rt::LogCapture log;
    manager->Create();
    manager->Share("Native");
    ASSERT_GE(StepUntilAnswered(), 1);
    EXPECT_FALSE(sdk.IsCollectionEnabled());
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "could not resolve all analytics dependencies"));
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, std::string(ToString(Sink().dependencyStatus))));
}

}  // namespace
