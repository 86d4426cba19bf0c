// Reminders on a desktop that does not answer: a session bus that takes the connection and says
// nothing, a stopped bus daemon, a notification service that never replies, and a reminder title
// that is not UTF-8. None of them may hold the start or a frame.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "DailyGameFixture.h"
#include "FakeNotificationServer.h"
#include "MuteBusSocket.h"
#include "daily/KZNotificationManager.h"
#include "daily/KZUIReminderBanner.h"
#include "data/TempDirectory.h"
#include "platform/core/Log.h"
#include "platform/services/DBusDesktopNotifier.h"
#include "platform/services/EmbeddedLocalNotificationService.h"
#include "support/ShellCommand.h"

namespace {

namespace fs = std::filesystem;
constexpr int64_t BusFaultSecond = rt::LocalClock::TicksPerSecond;

// The game started, stepped and closed by a script, on a session bus given by `address`.
struct TimedRun {
    rt::test::ShellOutcome outcome;
    double seconds;
};
TimedRun RunGameOnBus(const std::string& folder, const std::string& address) {
    const auto start = std::chrono::steady_clock::now();
    TimedRun run;
    run.outcome =
        rt::test::RunGameShell("printf 'frames 30\\nget state\\nquit\\n' | DBUS_SESSION_BUS_ADDRESS='" +
                               address + "' timeout 30 GAME --headless --drive --data-dir '" + folder +
                               "/data' --cloud-dir '" + folder + "/cloud'");
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return run;
}

// A bus that takes the connection and never answers hung the start for good (the connection was
// made on the game's thread with no time limit); a stopped daemon held it as long as it stayed
// stopped. Now the game starts, plays its frames and quits while the bus still says nothing.
TEST(NotificationBusFaultTest, ASilentBusHoldsNeitherTheStartNorTheQuit) {
    TempDirectory dir;
    {
        daily_test::MuteBusSocket mute((fs::path(dir.Path()) / "mute-bus").string());
        ASSERT_TRUE(mute.listening());
        const TimedRun run = RunGameOnBus(dir.Path() + "/mute", mute.address());
        EXPECT_EQ(run.outcome.exitCode, 0) << run.outcome.out;
        EXPECT_NE(run.outcome.out.find("{\"ok\":true,\"state\":"), std::string::npos) << run.outcome.out;
        EXPECT_LT(run.seconds, 15.0) << run.outcome.out;
        EXPECT_GE(mute.accepted(), 1) << "the game never tried the bus";
    }
    if (daily_test::FindDbusDaemon().empty()) GTEST_SKIP() << "dbus-daemon is not installed";
    daily_test::PrivateSessionBus bus(fs::path(dir.Path()) / "bus");
    ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start";
    bus.Pause();
    const TimedRun run = RunGameOnBus(dir.Path() + "/stopped", bus.address());
    EXPECT_EQ(run.outcome.exitCode, 0) << run.outcome.out;
    EXPECT_NE(run.outcome.out.find("{\"ok\":true,\"state\":"), std::string::npos) << run.outcome.out;
    EXPECT_LT(run.seconds, 15.0) << run.outcome.out;
}

// With the silent bus, a due reminder is not lost: when the connection is given up, the log
// says why and the reminder waits for the game's own banner.
TEST(NotificationBusFaultTest, OnASilentBusADueReminderFallsBackToTheGame) {
    TempDirectory dir;
    daily_test::MuteBusSocket mute((fs::path(dir.Path()) / "mute-bus").string());
    ASSERT_TRUE(mute.listening());
    rt::LogCapture log;
    rt::EmbeddedLocalNotificationService service(dir.Path(),
                                                 std::make_unique<rt::DBusDesktopNotifier>(mute.address()));
    const int64_t now = rt::LocalClock::TicksFromLocalDate(2024, 5, 1, 9);
    service.Schedule(now, "Title", "Body");
    std::string title, body;
    bool waiting = false;
    for (int frame = 0; frame < 1000 && !waiting; ++frame) {
        service.Update(now);
        waiting = service.TakeUndisplayed(title, body);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(waiting);
    EXPECT_EQ(title, "Title");
    EXPECT_TRUE(log.Contains(rt::LogLevel::Warning, "the session bus did not answer within 3 s"));
}

class NotificationServiceSilenceTest : public DailyGameFixture {
protected:
    void ReminderDueNow() {
        Data().SetNotificationPermissionType(KZNotificationPermissionType::Permission);
        Data().SetDailyRewardStartDate(
            "dailyRewardDate_0",
            clock.NowTicks() -
                static_cast<int64_t>((KZDataManager::DailyRewardDelay_0 - 1.0) * BusFaultSecond));
        KZNotificationManager::Instance()->AddDailyRewardLocalNotificationIfPossible(
            0, static_cast<float>(KZDataManager::DailyRewardDelay_0));
        clock.AdvanceSeconds(2.0);
    }
    // Steps frames (real time passing) until `predicate` or `seconds`.
    template <class F>
    bool StepFor(double seconds, F predicate) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (predicate()) return true;
            Step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return predicate();
    }
};

// A notification service that takes the call and never replies froze the game 2 s per call: a
// due reminder in one frame, the closing of the shown ones at the next start. Now no frame waits;
// each call given up is said in the log, and an unanswered reminder goes to the game's banner.
TEST_F(NotificationServiceSilenceTest, ANeverAnsweringServiceCostsNoFrame) {
    if (daily_test::FindDbusDaemon().empty()) GTEST_SKIP() << "dbus-daemon is not installed";
    daily_test::PrivateSessionBus bus(dir / "bus");
    ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start";
    daily_test::FakeNotificationServer server(bus.address());
    ASSERT_TRUE(server.ready());
    rt::LogCapture log;

    server.muteNotify = true;
    Launch(bus.address());
    ReminderDueNow();
    longestFrameSeconds = 0.0;
    const bool gaveUp =
        StepFor(8.0, [&] { return log.Contains(rt::LogLevel::Warning, "did not answer within 2 s"); });
    EXPECT_LT(longestFrameSeconds, 0.5);
    ASSERT_TRUE(gaveUp);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Warning, "(showing a reminder)"));
    KZGameManager::Instance()->StartHomeBeginState();
    Step(30);
    EXPECT_TRUE(KZUIReminderBanner::Instance()->IsShown());

    // Shown this time; then the service stops answering, and the next start closes it.
    server.muteNotify = false;
    ReminderDueNow();
    ASSERT_TRUE(StepFor(5.0, [&] { return !server.Shown().empty(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Step(2);  // the answer is taken in: the reminder is on the desktop
    server.muteClose = true;
    longestFrameSeconds = 0.0;
    Launch(bus.address());
    EXPECT_LT(longestFrameSeconds, 0.5);
    EXPECT_TRUE(StepFor(8.0, [&] { return log.Contains(rt::LogLevel::Warning, "(closing a reminder)"); }));
}

// Collects GLib's complaints (a string that is not UTF-8 handed to D-Bus is one).
class GLibComplaints {
public:
    GLibComplaints() {
        handler_ = g_log_set_handler(
            "GLib", static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING),
            [](const gchar*, GLogLevelFlags, const gchar*, gpointer self) { ++*static_cast<int*>(self); },
            &count);
    }
    ~GLibComplaints() { g_log_remove_handler("GLib", handler_); }
    int count = 0;

private:
    guint handler_ = 0;
};

// A reminder title that is not UTF-8 (a damaged translation) printed a GLib-CRITICAL line and
// never reached the desktop; now it arrives mended.
TEST(NotificationBusFaultTest, ATitleThatIsNotUtf8ArrivesMended) {
    if (daily_test::FindDbusDaemon().empty()) GTEST_SKIP() << "dbus-daemon is not installed";
    TempDirectory dir;
    daily_test::PrivateSessionBus bus(fs::path(dir.Path()) / "bus");
    ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start";
    daily_test::FakeNotificationServer server(bus.address());
    ASSERT_TRUE(server.ready());
    GLibComplaints complaints;
    rt::EmbeddedLocalNotificationService service(dir.Path(),
                                                 std::make_unique<rt::DBusDesktopNotifier>(bus.address()));
    const int64_t now = rt::LocalClock::TicksFromLocalDate(2024, 5, 1, 9);
    service.Schedule(now, "Ready \xff\xfe!", "Body \xc3");
    service.Update(now);
    ASSERT_TRUE(server.WaitForShown(1));
    const auto shown = server.Shown().front();
    EXPECT_TRUE(g_utf8_validate(shown.summary.c_str(), -1, nullptr)) << shown.summary;
    EXPECT_EQ(shown.summary.rfind("Ready ", 0), 0u) << shown.summary;
    EXPECT_EQ(shown.summary.back(), '!');
    EXPECT_TRUE(g_utf8_validate(shown.body.c_str(), -1, nullptr)) << shown.body;
    EXPECT_EQ(complaints.count, 0);
}

}  // namespace
