/*
 * Keeps reminders as database rows and moves them through their states. Schedule inserts a row,
 * Update marks a due one and hands it to the desktop or leaves it to the game, and
 * TakeDesktopAnswers records what became of it. Cancel, ClearDelivered, Update and
 * TakeLaunchedByNotification take the desktop's answers first, so they work on current states.
 * nextDueTicks_ caches the earliest fire time so that an idle Update needs no query; code that
 * adds or removes scheduled rows must keep it current.
 */
#include "platform/services/EmbeddedLocalNotificationService.h"

#include <sqlite3.h>

#include <charconv>
#include <vector>

#include "platform/core/Log.h"

namespace rt {
namespace {
constexpr uint32_t NotificationsApplicationId = 0x52544e54;
// Reminders are scheduled again by the game: nothing of a damaged file is read back.
constexpr SqliteTable NotificationTables[] = {
    {"reminders",
     "CREATE TABLE reminders(id INTEGER PRIMARY KEY, fire INTEGER NOT NULL, "
     "title TEXT NOT NULL, body TEXT NOT NULL, state INTEGER NOT NULL, shownId INTEGER NOT NULL)",
     nullptr, nullptr},
    {"issued", "CREATE TABLE issued(id INTEGER PRIMARY KEY)", nullptr, nullptr},
};

// A copy of a due row, so that the query can be finished before the rows are updated.
struct DueReminder {
    int64_t id;
    std::string title, body;
};

// The whole text must be one number: "12" gives 12, while an empty text, "12x" or a value beyond
// 64 bits is refused.
bool ParseId(std::string_view text, int64_t& id) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), id);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}
}  // namespace

const SqliteSchema& EmbeddedLocalNotificationService::Schema() {
    static const SqliteSchema schema{"notification store", NotificationsApplicationId, FormatVersion,
                                     NotificationTables};
    return schema;
}

EmbeddedLocalNotificationService::EmbeddedLocalNotificationService(std::string dataDirectory,
                                                                   std::unique_ptr<DesktopNotifier> desktop)
    : path_(std::move(dataDirectory) + "/" + FileName), desktop_(std::move(desktop)) {
    Open();
    // This text stands when desktop_ is null; otherwise IsAvailable gives its own reason.
    std::string reason = "there is no desktop notification service in this build";
    if (!desktop_ || !desktop_->IsAvailable(reason)) ReportUndisplayable(reason);
}

void EmbeddedLocalNotificationService::Open() {
    // A folder that cannot be written is said once, by the save data, as the player's concern;
    // here only what it means for the reminders.
    if (db_.Open(path_, Schema(), SqliteDurability::EveryCommit) == SqliteDatabase::OpenOutcome::ReadOnly)
        Log::Info("\"" + path_ + "\": " + db_.ReadOnlyReason() +
                  "; the reminders are read as they are and none is scheduled or changed this session");
    // Trimming comes before FindNextDue, since it may delete the very row that was due next.
    Trim();
    // Handed to the desktop by a game that closed before the answer: the game shows it itself.
    if (db_.IsOpen() && !db_.IsReadOnly()) db_.Exec("UPDATE reminders SET state = 2 WHERE state = 3");
    // Runs for a read-only file too, and after the state change above, so the cache matches the
    // rows as they now are.
    FindNextDue();
}

// Keeps the highest ids whatever their state or fire time. With 11 rows and a limit of 8, the
// three lowest ids go.
void EmbeddedLocalNotificationService::Trim() {
    if (!db_.IsOpen() || db_.IsReadOnly()) return;
    SqliteStatement count;
    if (count.Prepare(db_.Handle(), "SELECT COUNT(*) FROM reminders") != SQLITE_OK ||
        count.Step() != SQLITE_ROW)
        return;
    const int64_t rows = count.ColumnInt64(0);
    // Ends the read before the delete below changes the same table.
    count.Finish();
    if (rows <= MaxKeptReminders) return;
    // The newest ids are the ones the save refers to; older ones are left over from somewhere.
    SqliteStatement trim;
    if (trim.Prepare(db_.Handle(),
                     "DELETE FROM reminders WHERE id NOT IN "
                     "(SELECT id FROM reminders ORDER BY id DESC LIMIT ?1)") != SQLITE_OK)
        return;
    trim.Bind(1, static_cast<int64_t>(MaxKeptReminders));
    if (trim.Step() != SQLITE_DONE) {
        db_.ReportFailure("dropping old reminders");
        return;
    }
    Log::Warning("notifications: \"" + path_ + "\" held " + std::to_string(rows) + " reminders; the " +
                 std::to_string(MaxKeptReminders) + " newest are kept and the others dropped");
}

void EmbeddedLocalNotificationService::ReportUndisplayable(const std::string& reason) {
    // The first reason is the one logged; later ones are dropped for the life of this object.
    if (undisplayableReported_) return;
    undisplayableReported_ = true;
    Log::Warning("notifications: reminders cannot be shown as desktop notifications (" + reason +
                 "); they are kept and shown in the game when it next shows its home screen");
}

void EmbeddedLocalNotificationService::FindNextDue() {
    // Doubles as the answer for failure: if the file is not open or the query fails, nothing
    // counts as due.
    nextDueTicks_ = INT64_MAX;
    if (!db_.IsOpen()) return;
    SqliteStatement query;
    if (query.Prepare(db_.Handle(), "SELECT MIN(fire) FROM reminders WHERE state = 0") != SQLITE_OK) return;
    // MIN over no rows still returns one row, holding NULL. Without the type check that NULL would
    // read as 0 and make every Update believe something is due.
    if (query.Step() == SQLITE_ROW && query.ColumnType(0) == SQLITE_INTEGER)
        nextDueTicks_ = query.ColumnInt64(0);
}

// Returns the id as decimal text, or an empty string when nothing was scheduled.
std::string EmbeddedLocalNotificationService::Schedule(int64_t fireTicks, std::string_view title,
                                                       std::string_view body) {
    RetryWritingIfDue(false);
    if (db_.IsReadOnly()) return {};
    // The id: one above the highest ever issued (the table keeps only that one).
    if (!db_.IsOpen() || !db_.Exec("INSERT INTO issued DEFAULT VALUES")) {
        db_.ReportFailure("issuing a reminder id");
        return {};
    }
    // Must be read before the next insert on this connection, which would replace it.
    const int64_t id = sqlite3_last_insert_rowid(db_.Handle());
    SqliteStatement trim;
    // Runs after the insert so that the table always holds the highest id. With 7 stored, the
    // insert yields 8 and then 7 is deleted; even if reminder 8 is cancelled, the next is 9.
    // Should the delete fail, the leftovers go at the next Schedule.
    if (trim.Prepare(db_.Handle(), "DELETE FROM issued WHERE id < ?1") == SQLITE_OK) {
        trim.Bind(1, id);
        trim.Step();
    }
    SqliteStatement insert;
    if (insert.Prepare(
            db_.Handle(),
            "INSERT INTO reminders(id, fire, title, body, state, shownId) VALUES (?4, ?1, ?2, ?3, 0, 0)") !=
        SQLITE_OK) {
        db_.ReportFailure("preparing to schedule a reminder");
        return {};
    }
    // The id is bound explicitly. Left to SQLite, it would follow the highest remaining reminder
    // and could repeat one already cancelled.
    insert.Bind(1, fireTicks).Bind(2, title).Bind(3, body).Bind(4, id);
    if (insert.Step() != SQLITE_DONE) {
        db_.ReportFailure("scheduling a reminder");
        return {};
    }
    insert.Finish();
    // A new reminder can only bring the next due time forward, so a comparison replaces the query.
    if (fireTicks < nextDueTicks_) nextDueTicks_ = fireTicks;
    return std::to_string(id);
}

void EmbeddedLocalNotificationService::Cancel(std::string_view id) {
    // A reminder whose Shown answer is waiting must first get its state and desktop id, or the
    // check below would not close it.
    TakeDesktopAnswers();
    int64_t rowId = 0;
    if (!db_.IsOpen() || db_.IsReadOnly() || !ParseId(id, rowId)) return;
    SqliteStatement find;
    if (find.Prepare(db_.Handle(), "SELECT state, shownId FROM reminders WHERE id = ?1") != SQLITE_OK) return;
    find.Bind(1, rowId);
    // One still in the Sending state has no desktop id yet. Its row is simply deleted, and
    // TakeDesktopAnswers closes the notification when the Shown answer finds no row.
    if (find.Step() == SQLITE_ROW && find.ColumnInt64(0) == Shown && desktop_)
        desktop_->Close(static_cast<uint32_t>(find.ColumnInt64(1)));
    find.Finish();
    SqliteStatement remove;
    if (remove.Prepare(db_.Handle(), "DELETE FROM reminders WHERE id = ?1") != SQLITE_OK) return;
    remove.Bind(1, rowId);
    if (remove.Step() != SQLITE_DONE) db_.ReportFailure("cancelling a reminder");
    // The cancelled reminder may have been the earliest, so the minimum is looked up again.
    FindNextDue();
}

void EmbeddedLocalNotificationService::ClearDelivered() {
    TakeDesktopAnswers();
    if (!db_.IsOpen() || db_.IsReadOnly()) return;
    SqliteStatement shown;
    if (shown.Prepare(db_.Handle(), "SELECT shownId FROM reminders WHERE state = 1 ORDER BY id LIMIT ?1") !=
        SQLITE_OK)
        return;
    shown.Bind(1, static_cast<int64_t>(MaxKeptReminders));
    // The ids are collected first, so the query is finished before the desktop is called and the
    // rows are deleted.
    std::vector<uint32_t> ids;
    while (shown.Step() == SQLITE_ROW)
        ids.push_back(static_cast<uint32_t>(shown.ColumnInt64(0)));
    shown.Finish();
    if (desktop_)
        for (uint32_t id : ids)
            if (id != 0) desktop_->Close(id);
    // Only shown rows go, so nextDueTicks_ stays valid.
    if (!db_.Exec("DELETE FROM reminders WHERE state = 1")) db_.ReportFailure("clearing delivered reminders");
}

// Writes the state and the desktop id together, so callers pass 0 when there is no notification to
// close.
bool EmbeddedLocalNotificationService::SetState(int64_t id, State state, uint32_t shownId) {
    SqliteStatement mark;
    if (mark.Prepare(db_.Handle(), "UPDATE reminders SET state = ?2, shownId = ?3 WHERE id = ?1") !=
        SQLITE_OK)
        return false;
    mark.Bind(1, id).Bind(2, static_cast<int64_t>(state)).Bind(3, static_cast<int64_t>(shownId));
    if (mark.Step() != SQLITE_DONE) {
        db_.ReportFailure("marking a reminder delivered");
        return false;
    }
    // An update that matches no row still succeeds in SQLite; the change count is what tells a
    // deleted reminder from a marked one.
    return sqlite3_changes(db_.Handle()) > 0;
}

// Empties the desktop's queue in one call. Null desktop means there is nothing to take.
void EmbeddedLocalNotificationService::TakeDesktopAnswers() {
    if (!desktop_) return;
    while (desktop_->TakeAnswer(answer_)) {
        switch (answer_.kind) {
            case DesktopAnswer::Kind::Shown:
                if (!db_.IsOpen()) break;
                // Cancelled while on its way: it comes off the desktop again.
                if (!SetState(answer_.ticket, Shown, answer_.shownId)) desktop_->Close(answer_.shownId);
                break;
            // The reminder is passed on to the game, which gets it through TakeUndisplayed. If it
            // was cancelled meanwhile, no row matches and nothing happens.
            case DesktopAnswer::Kind::NotShown:
                ReportUndisplayable(answer_.reason);
                if (db_.IsOpen()) SetState(answer_.ticket, Undisplayed, 0);
                break;
            // Speaks of the desktop as a whole, so no reminder changes state here.
            case DesktopAnswer::Kind::Unavailable:
                ReportUndisplayable(answer_.reason);
                break;
            // Clicks are counted rather than flagged, so several that arrive together are each
            // reported.
            case DesktopAnswer::Kind::Activated:
                ++launches_;
                break;
        }
    }
}

EmbeddedLocalNotificationService::~EmbeddedLocalNotificationService() {
    // A last try for a file that could not be made at start: the reminders outlive the session.
    RetryWritingIfDue(true);
}

void EmbeddedLocalNotificationService::RetryWritingIfDue(bool now) {
    if (!db_.WritingRetryDue(now)) return;
    // Read before the retry, because a successful retry can change it.
    const bool wasReadOnly = db_.IsReadOnly();
    if (!db_.RetryWriting(now)) return;
    // As at an open that could write: what a session read-only could not tidy is tidied now.
    if (wasReadOnly) {
        Trim();
        // Done only when coming out of read-only: otherwise a row in state 3 may belong to a
        // reminder whose answer is still on its way, and the game would show it as well.
        db_.Exec("UPDATE reminders SET state = 2 WHERE state = 3");
    }
    // Marking can work again, so delivery resumes, and the due time that was pushed to INT64_MAX
    // is looked up afresh.
    deliveryStopped_ = false;
    FindNextDue();
}

void EmbeddedLocalNotificationService::Update(int64_t nowTicks) {
    TakeDesktopAnswers();
    // Comes before the due check because a successful retry resets both values that check reads.
    RetryWritingIfDue(false);
    if (nowTicks < nextDueTicks_ || deliveryStopped_) return;
    // A reminder that cannot be marked delivered would be delivered again every frame.
    if (db_.IsReadOnly()) {
        // Stops the check from passing at every frame; a later FindNextDue restores the real time.
        nextDueTicks_ = INT64_MAX;
        return;
    }
    SqliteStatement due;
    if (!db_.IsOpen() || due.Prepare(db_.Handle(),
                                     "SELECT id, title, body FROM reminders WHERE state = 0 AND fire <= ?1 "
                                     "ORDER BY fire, id LIMIT ?2") != SQLITE_OK) {
        nextDueTicks_ = INT64_MAX;
        return;
    }
    // With five due and a limit of three, the three earliest go now. FindNextDue then finds a time
    // already past, so the next Update takes the other two.
    due.Bind(1, nowTicks).Bind(2, static_cast<int64_t>(MaxDeliveredPerUpdate));
    std::vector<DueReminder> reminders;
    while (due.Step() == SQLITE_ROW)
        reminders.push_back(
            {due.ColumnInt64(0), std::string(due.ColumnText(1)), std::string(due.ColumnText(2))});
    // The read ends before SetState writes to the same table.
    due.Finish();

    for (const DueReminder& reminder : reminders) {
        std::string reason = "there is no desktop notification service in this build";
        // Asked again for each reminder, so one that falls due after the desktop went away is left
        // to the game.
        const bool toDesktop = desktop_ && desktop_->IsAvailable(reason);
        if (!toDesktop) ReportUndisplayable(reason);
        // Marked before it is shown. If the game closes between the two steps, the row is in state
        // 3 and the next start turns it into one the game shows; in the other order the row would
        // still be scheduled and be delivered twice.
        if (!SetState(reminder.id, toDesktop ? Sending : Undisplayed, 0)) {
            // Not marked, so it would come back at every frame: no more this session.
            deliveryStopped_ = true;
            nextDueTicks_ = INT64_MAX;
            return;
        }
        if (toDesktop) desktop_->Show(reminder.id, reminder.title, reminder.body);
    }
    // Looks past the rows just marked to the next scheduled one.
    FindNextDue();
}

// Hands out one click per call: after three clicks it returns true three times, then false.
bool EmbeddedLocalNotificationService::TakeLaunchedByNotification() {
    TakeDesktopAnswers();
    if (launches_ == 0) return false;
    --launches_;
    return true;
}

// Takes the reminder with the earliest fire time and removes it, so repeated calls walk through
// them in order. The two strings are left alone when there is none.
bool EmbeddedLocalNotificationService::TakeUndisplayed(std::string& title, std::string& body) {
    SqliteStatement oldest;
    if (!db_.IsOpen() ||
        oldest.Prepare(db_.Handle(),
                       "SELECT id, title, body FROM reminders WHERE state = 2 ORDER BY fire, id LIMIT 1") !=
            SQLITE_OK)
        return false;
    if (oldest.Step() != SQLITE_ROW) return false;
    const int64_t id = oldest.ColumnInt64(0);
    // Both texts are copied before Finish, since SQLite's column text does not outlive its
    // statement.
    title = oldest.ColumnText(1);
    body = oldest.ColumnText(2);
    oldest.Finish();
    SqliteStatement remove;
    if (remove.Prepare(db_.Handle(), "DELETE FROM reminders WHERE id = ?1") == SQLITE_OK) {
        remove.Bind(1, id);
        remove.Step();
    }
    return true;
}

int EmbeddedLocalNotificationService::ScheduledCount() {
    return CountInState(Scheduled);
}

int EmbeddedLocalNotificationService::UndisplayedCount() {
    return CountInState(Undisplayed);
}

// Gives 0 when the file is not open or the query fails, the same as for no rows.
int EmbeddedLocalNotificationService::CountInState(int64_t state) {
    SqliteStatement count;
    if (!db_.IsOpen() ||
        count.Prepare(db_.Handle(), "SELECT COUNT(*) FROM reminders WHERE state = ?1") != SQLITE_OK)
        return 0;
    count.Bind(1, state);
    return count.Step() == SQLITE_ROW ? static_cast<int>(count.ColumnInt64(0)) : 0;
}

}  // namespace rt
