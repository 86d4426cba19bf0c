// Reminders: the embedded service's schedule (kept across restarts, due ones shown, delivered
// ones cleared), the manager's scheduling rules, delivery to a real D-Bus notification service,
// and the game's own banner when there is no desktop to show them on.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include <sqlite3.h>

#include "DailyGameFixture.h"
#include "FakeNotificationServer.h"
#include "daily/KZNotificationManager.h"
#include "daily/KZUIReminderBanner.h"
#include "data/TempDirectory.h"
#include "platform/core/Log.h"
#include "platform/services/DBusDesktopNotifier.h"
#include "platform/services/EmbeddedLocalNotificationService.h"
#include "platform/ui/Text.h"

namespace {

constexpr int64_t Second = rt::LocalClock::TicksPerSecond;

// A desktop that shows what it is given, or refuses; it answers at once.
class FakeDesktop final : public rt::DesktopNotifier {
public:
    explicit FakeDesktop(bool available) : available(available) {}
    bool IsAvailable(std::string& reason) override {
        reason = "no desktop here";
        return available;
    }
    void Show(int64_t ticket, std::string_view title, std::string_view body) override {
        if (!available) {
            answers.push_back({rt::DesktopAnswer::Kind::NotShown, ticket, 0, "no desktop here"});
            return;
        }
        shown.push_back(std::string(title) + "|" + std::string(body));
        answers.push_back({rt::DesktopAnswer::Kind::Shown, ticket, static_cast<uint32_t>(shown.size()), {}});
    }
    void Close(uint32_t shownId) override { closed.push_back(shownId); }
    bool TakeAnswer(rt::DesktopAnswer& answer) override {
        if (answers.empty()) return false;
        answer = answers.front();
        answers.erase(answers.begin());
        return true;
    }

    bool available;
    std::vector<std::string> shown;
    std::vector<uint32_t> closed;
    std::vector<rt::DesktopAnswer> answers;
};

std::unique_ptr<rt::EmbeddedLocalNotificationService> Service(const TempDirectory& dir, FakeDesktop*& desktop,
                                                              bool available = true) {
    auto owned = std::make_unique<FakeDesktop>(available);
    desktop = owned.get();
    return std::make_unique<rt::EmbeddedLocalNotificationService>(dir.Path(), std::move(owned));
}

// Scheduled reminders survive a restart, fall due at their date, are shown once, cleared at the
// next start, and a cancelled or unknown id changes nothing else.
TEST(EmbeddedLocalNotificationServiceTest, RemindersSurviveARestartAndAreShownOnceWhenDue) {
    TempDirectory dir;
    FakeDesktop* desktop = nullptr;
    const int64_t now = rt::LocalClock::TicksFromLocalDate(2024, 5, 1, 9);
    std::string early, late, cancelled;
    {
        auto service = Service(dir, desktop);
        early = service->Schedule(now + 10 * Second, "A", "due first");
        late = service->Schedule(now + 20 * Second, "B", "due later");
        cancelled = service->Schedule(now + 5 * Second, "C", "never");
        EXPECT_NE(early, late);
        service->Cancel(cancelled);
        service->Cancel("");
        service->Cancel("not-an-id");
        service->Update(now + 9 * Second);
        EXPECT_TRUE(desktop->shown.empty());
    }
    auto service = Service(dir, desktop);  // the game was closed and starts again
    EXPECT_EQ(service->ScheduledCount(), 2);
    service->Update(now + 15 * Second);
    EXPECT_EQ(desktop->shown, std::vector<std::string>{"A|due first"});
    service->Update(now + 16 * Second);
    EXPECT_EQ(desktop->shown.size(), 1u);
    service->Update(now + 3600 * Second);
    EXPECT_EQ(desktop->shown.size(), 2u);
    service->ClearDelivered();
    EXPECT_EQ(desktop->closed, (std::vector<uint32_t>{1, 2}));
    service->ClearDelivered();
    EXPECT_EQ(desktop->closed.size(), 2u);
    // Ids never come back, so an old stored id cannot cancel a new reminder.
    EXPECT_NE(service->Schedule(now, "D", "d"), cancelled);
}

// Without a desktop: reminders are kept and fall due as usual, the log says once why they cannot
// be shown, and each due one is handed to the game once.
TEST(EmbeddedLocalNotificationServiceTest, WithoutADesktopDueRemindersWaitForTheGame) {
    TempDirectory dir;
    rt::LogCapture log;
    FakeDesktop* desktop = nullptr;
    auto service = Service(dir, desktop, false);
    const int64_t now = rt::LocalClock::TicksFromLocalDate(2024, 5, 1, 9);
    service->Schedule(now + Second, "Title", "Body");
    service->Schedule(now + 2 * Second, "Title 2", "Body 2");
    std::string title, body;
    EXPECT_FALSE(service->TakeUndisplayed(title, body));
    service->Update(now + 5 * Second);
    EXPECT_EQ(log.Count(rt::LogLevel::Warning), 1);
    ASSERT_TRUE(service->TakeUndisplayed(title, body));
    EXPECT_EQ(title + "|" + body, "Title|Body");
    ASSERT_TRUE(service->TakeUndisplayed(title, body));
    EXPECT_EQ(title, "Title 2");
    EXPECT_FALSE(service->TakeUndisplayed(title, body));
}

// A session bus on which nobody serves notifications: the call fails, the log says so once, and
// the reminder waits for the game's banner.
TEST(EmbeddedLocalNotificationServiceTest, ABusWithoutANotificationServiceFallsBackToTheGame) {
    if (daily_test::FindDbusDaemon().empty())
        GTEST_SKIP() << "dbus-daemon is not installed; no bus to test on";
    TempDirectory dir;
    daily_test::PrivateSessionBus bus(std::filesystem::path(dir.Path()) / "bus");
    ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start";
    rt::LogCapture log;
    rt::EmbeddedLocalNotificationService service(dir.Path(),
                                                 std::make_unique<rt::DBusDesktopNotifier>(bus.address()));
    EXPECT_EQ(log.Count(rt::LogLevel::Warning), 0)
        << "a bus is there; whether anybody listens is not known yet";
    const int64_t now = rt::LocalClock::TicksFromLocalDate(2024, 5, 1, 9);
    service.Schedule(now, "Title", "Body");
    service.Schedule(now, "Title", "Body");
    // The bus answers on its own time; the game goes on meanwhile.
    for (int frame = 0; frame < 300 && log.Count(rt::LogLevel::Warning) == 0; ++frame) {
        service.Update(now);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    service.Update(now);
    EXPECT_EQ(log.Count(rt::LogLevel::Warning), 1);
    std::string title, body;
    EXPECT_TRUE(service.TakeUndisplayed(title, body));
    EXPECT_TRUE(service.TakeUndisplayed(title, body));
    EXPECT_FALSE(service.TakeUndisplayed(title, body));
}

// A Notifications.db grown to 20,000 due reminders (the game keeps one per reward) froze the
// start while every one was shown. Now the newest few are kept, a few are shown per frame, and
// the log says how many were dropped.
TEST(EmbeddedLocalNotificationServiceTest, AHugeFileOfDueRemindersIsCutDownAtTheStart) {
    TempDirectory dir;
    FakeDesktop* desktop = nullptr;
    Service(dir, desktop).reset();  // makes the file
    constexpr int Planted = 20000;
    const int64_t now = rt::LocalClock::TicksFromLocalDate(2024, 5, 1, 9);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(
            sqlite3_open((dir.Path() + "/" + rt::EmbeddedLocalNotificationService::FileName).c_str(), &db),
            SQLITE_OK);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO reminders VALUES (?1, ?2, 'T' || ?1, 'B', 0, 0)", -1, &insert,
                           nullptr);
        for (int id = 1; id <= Planted; ++id) {
            sqlite3_bind_int64(insert, 1, id);
            sqlite3_bind_int64(insert, 2, now - (Planted - id) * Second);
            ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "INSERT INTO issued VALUES (20000); COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    rt::LogCapture log;
    auto service = Service(dir, desktop);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Warning, "held 20000 reminders"));
    service->Update(now);
    EXPECT_EQ(desktop->shown.size(),
              std::size_t{rt::EmbeddedLocalNotificationService::MaxDeliveredPerUpdate});
    for (int frame = 0; frame < 20; ++frame)
        service->Update(now);
    ASSERT_EQ(desktop->shown.size(), std::size_t{rt::EmbeddedLocalNotificationService::MaxKeptReminders});
    EXPECT_EQ(desktop->shown.back(), "T20000|B") << "the newest are the ones kept";
    // A new one still gets a fresh id and is shown when due.
    EXPECT_EQ(service->Schedule(now, "New", "N"), "20001");
    service->Update(now);
    EXPECT_EQ(desktop->shown.back(), "New|N");
}

class KZNotificationManagerTest : public DailyGameFixture {
protected:
    // Allows reminders and starts reward 0's wait so that it is ready `secondsLeft` from now.
    void RewardZeroReadyIn(double secondsLeft) {
        Data().SetNotificationPermissionType(KZNotificationPermissionType::Permission);
        Data().SetDailyRewardStartDate(
            "dailyRewardDate_0",
            clock.NowTicks() -
                static_cast<int64_t>((KZDataManager::DailyRewardDelay_0 - secondsLeft) * Second));
        KZNotificationManager::Instance()->AddDailyRewardLocalNotificationIfPossible(
            0, static_cast<float>(KZDataManager::DailyRewardDelay_0));
    }
    int Scheduled() {
        return static_cast<rt::EmbeddedLocalNotificationService*>(rt::LocalNotificationService::Current())
            ->ScheduledCount();
    }
};

// Nothing is scheduled without permission, with the switch off or for a ready reward; a second
// call replaces the first.
TEST_F(KZNotificationManagerTest, RemindersNeedPermissionASwitchOnAndAWaitingReward) {
    Launch();
    KZNotificationManager& manager = *KZNotificationManager::Instance();
    Data().SetDailyRewardStartDate("dailyRewardDate_0", clock.NowTicks());
    manager.AddDailyRewardLocalNotificationIfPossible(0, 14400.0f);
    EXPECT_EQ(Scheduled(), 0);
    Data().SetNotificationPermissionType(KZNotificationPermissionType::Permission);
    Data().SetTurnOnOffDailyRewardDelay("notiDRTOO_0", false);
    manager.AddDailyRewardLocalNotificationIfPossible(0, 14400.0f);
    EXPECT_EQ(Scheduled(), 0);
    Data().SetTurnOnOffDailyRewardDelay("notiDRTOO_0", true);
    manager.AddDailyRewardLocalNotificationIfPossible(0, 14400.0f);
    manager.AddDailyRewardLocalNotificationIfPossible(0, 14400.0f);
    EXPECT_EQ(Scheduled(), 1);
    Data().SetDailyRewardStartDate("dailyRewardDate_0", 0);  // ready: the old one goes, none comes
    manager.AddDailyRewardLocalNotificationIfPossible(0, 14400.0f);
    EXPECT_EQ(Scheduled(), 0);
}

// A reminder 2 s ahead arrives on a real notification service on a bus of the test's own, with
// the reminder's title and body; a click on it is reported as a launch from a reminder once, and
// the next start takes it off the desktop. One due while the game was closed arrives at the start.
TEST_F(KZNotificationManagerTest, AReminderArrivesOnTheDesktopsNotificationService) {
    if (daily_test::FindDbusDaemon().empty())
        GTEST_SKIP() << "dbus-daemon is not installed; no bus to test on";
    daily_test::PrivateSessionBus bus(dir / "bus");
    ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start";
    daily_test::FakeNotificationServer server(bus.address());
    ASSERT_TRUE(server.ready()) << "the test's notification service could not own its name";

    Launch(bus.address());
    RewardZeroReadyIn(2.0);
    EXPECT_EQ(Scheduled(), 1);
    Step(30);
    EXPECT_TRUE(server.Shown().empty());
    clock.AdvanceSeconds(2.0);
    Step(1);
    ASSERT_TRUE(server.WaitForShown(1));
    const auto shown = server.Shown().front();
    EXPECT_EQ(shown.appName, "Road Trot");
    EXPECT_EQ(shown.summary, "Your daily reward is ready!");
    EXPECT_EQ(shown.body, "Come back to Road Trot and collect your coins.");

    server.Click(shown.id);
    server.Click(shown.id + 100);  // somebody else's notification
    ASSERT_TRUE(StepUntil(120, [&] { return Count("LaunchWith") > 0; }));
    Step(60);
    EXPECT_EQ(Count("LaunchWith NotiType=Local"), 1);
    EXPECT_EQ(Count("LaunchWith"), 1);

    // Closed with a reminder pending; started again after its time.
    RewardZeroReadyIn(10.0);
    game.reset();
    clock.AdvanceSeconds(60.0);
    Launch(bus.address());
    EXPECT_EQ(server.Closed(), std::vector<uint32_t>{shown.id});
    ASSERT_TRUE(server.WaitForShown(2));
}

// No session bus: the reminder is kept, falls due, the log says once that it cannot be shown, and
// the next home screen shows it in the game's own banner.
TEST_F(KZNotificationManagerTest, WithoutASessionBusTheNextHomeScreenShowsTheBanner) {
    rt::LogCapture log;
    Launch("unix:path=/nonexistent/road-trot-test-bus");
    RewardZeroReadyIn(2.0);
    clock.AdvanceSeconds(3.0);
    Step(2);
    KZUIReminderBanner& banner = *KZUIReminderBanner::Instance();
    EXPECT_FALSE(banner.IsShown());
    int saying = 0;
    for (const auto& line : log.Lines())
        if (line.text.find("cannot be shown as desktop notifications") != std::string::npos) ++saying;
    EXPECT_EQ(saying, 1);
    KZGameManager::Instance()->StartHomeBeginState();
    Step(30);
    EXPECT_TRUE(banner.IsShown());
    EXPECT_EQ(banner.titleText->text, "Your daily reward is ready!");
    EXPECT_EQ(banner.bodyText->text, "Come back to Road Trot and collect your coins.");
    KZGameManager::Instance()->StartHomeEndState();
    KZGameManager::Instance()->StartHomeBeginState();  // shown once only
    Step(400);
    EXPECT_FALSE(banner.IsShown());
}

}  // namespace
