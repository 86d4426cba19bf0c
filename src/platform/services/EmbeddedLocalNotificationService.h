#pragma once
// The embedded local notification service: reminders are kept in "Notifications.db" in the data
// directory, so they survive a restart, and shown through a DesktopNotifier when due while the
// game runs; those that fell due while it was closed are shown at the next start (the first
// Update). Without a desktop to show them on, due reminders wait for the game to show them itself
// (TakeUndisplayed), and the log says once why. The desktop is never waited for: a due reminder is
// handed to it and its answer is taken in a later Update.
//
// The game keeps one reminder per daily reward, so the file never holds more than a few: at
// open, only the MaxKeptReminders most recently issued are kept (a file that somehow grew to
// thousands must not hold the start), and each Update hands at most MaxDeliveredPerUpdate due
// reminders to the desktop.
//
// Format (version 1): an SQLite file with the table
//     reminders(id INTEGER PRIMARY KEY, fire INTEGER, title TEXT, body TEXT, state INTEGER,
//               shownId INTEGER)
//     issued(id INTEGER PRIMARY KEY)      the highest id ever handed out
// state 0 = scheduled, 1 = shown on the desktop (shownId is the desktop's id), 2 = due, waiting
// for the game to show it, 3 = handed to the desktop, no answer yet (left so by a game that
// closed first, it is read back as 2). Ids never repeat, so a stale stored id cancels nothing.
#include <memory>
#include <string>

#include "platform/services/DesktopNotifier.h"
#include "platform/services/LocalNotificationService.h"
#include "platform/storage/SqliteDatabase.h"
#include "platform/storage/SqliteStatement.h"

namespace rt {

class EmbeddedLocalNotificationService final : public LocalNotificationService {
public:
    static constexpr const char* FileName = "Notifications.db";
    static constexpr int FormatVersion = 1;
    static constexpr int MaxKeptReminders = 8;
    static constexpr int MaxDeliveredPerUpdate = 3;
    static const SqliteSchema& Schema();

    // `desktop` may be null: nothing is shown on the desktop then.
    EmbeddedLocalNotificationService(std::string dataDirectory, std::unique_ptr<DesktopNotifier> desktop);
    ~EmbeddedLocalNotificationService() override;

    void RegisterForNotifications() override {}
    std::string Schedule(int64_t fireTicks, std::string_view title, std::string_view body) override;
    void Cancel(std::string_view id) override;
    void ClearDelivered() override;
    void Update(int64_t nowTicks) override;
    bool TakeLaunchedByNotification() override;
    bool TakeUndisplayed(std::string& title, std::string& body) override;

    // Reminders still waiting to fall due, and those the desktop could not show that wait for
    // the game's own banner, for tools and tests.
    int ScheduledCount();
    int UndisplayedCount();

private:
    enum State : int64_t { Scheduled = 0, Shown = 1, Undisplayed = 2, Sending = 3 };
    void Open();
    // A file that could not be written (or made) at start is tried again: at most every few
    // seconds, or at once with `now`.
    void RetryWritingIfDue(bool now);
    void Trim();
    void FindNextDue();
    void TakeDesktopAnswers();
    // False when no row was changed (gone, or the file cannot be written).
    bool SetState(int64_t id, State state, uint32_t shownId);
    void ReportUndisplayable(const std::string& reason);
    int CountInState(int64_t state);

    std::string path_;
    std::unique_ptr<DesktopNotifier> desktop_;
    SqliteDatabase db_;
    // The earliest fire date of a scheduled reminder; INT64_MAX when none is scheduled.
    int64_t nextDueTicks_ = INT64_MAX;
    bool undisplayableReported_ = false;
    // Set when a delivered reminder could not be marked (a read-only file): delivering again would
    // show the same ones at every frame.
    bool deliveryStopped_ = false;
    int launches_ = 0;
    DesktopAnswer answer_;
};

}  // namespace rt
