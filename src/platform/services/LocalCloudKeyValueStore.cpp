/*
 * Keeps cloud values in memory and mirrors them in an SQLite file that several profiles on the
 * machine share. Getters and setters touch just the in-memory slots under mutex_; a worker thread
 * copies changed slots into the file and reads back what other profiles wrote, woken by an eventfd
 * or by inotify on the folder. Each stored write gets a rising seq, and a profile's acknowledged
 * seq decides which foreign writes are reported to it. Open has to load the file and the kept
 * values before it starts the worker, and Close joins the worker before its descriptors go away.
 * Values that still cannot be written at Close go to a JSON keep file, which the next Open reads
 * back as new writes.
 */
#include "platform/services/LocalCloudKeyValueStore.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sqlite3.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/ReadWholeFile.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/SqliteStatement.h"

namespace rt {

// Returns string literals, so the result never needs freeing; a value without a case of its own
// reads as "None".
const char* ToString(CloudChangeReason reason) {
    switch (reason) {
        case CloudChangeReason::ServerChange:
            return "ServerChange";
        case CloudChangeReason::InitialSync:
            return "InitialSync";
        case CloudChangeReason::QuotaViolation:
            return "QuotaViolation";
        case CloudChangeReason::AccountChange:
            return "AccountChange";
        default:
            return "None";
    }
}

namespace {

// How long one attempt waits for another process's lock, and how the worker backs off after a
// failed attempt (busy file, full disk).
constexpr int LocalCloudBusyTimeoutMs = 200;
constexpr int LocalCloudFirstRetryMs = 50;
constexpr int LocalCloudLastRetryMs = 1000;
// Another profile's commit touches the file a few times; its writes are read once they settle.
constexpr int LocalCloudSettleMs = 20;
// How long a profile waits for another one to finish opening the file.
constexpr int LocalCloudOpenLockWaitMs = 10000;

// Column numbers in these row checks follow the column lists in CloudTables, so here 1 is type and
// 2 is value. The stored type is tested because SQLite lets a column hold a value of another type
// than the one declared.
bool CloudRowReads(const SqliteStatement& row) {
    return row.ColumnType(1) == SQLITE_TEXT && (row.ColumnText(1) == "long" || row.ColumnText(1) == "bool") &&
           row.ColumnType(2) == SQLITE_INTEGER;
}
bool CloudWriteRowReads(const SqliteStatement& row) {
    return row.ColumnType(1) == SQLITE_TEXT && row.ColumnType(2) == SQLITE_INTEGER &&
           row.ColumnType(3) == SQLITE_INTEGER;
}
bool CloudReaderRowReads(const SqliteStatement& row) {
    return row.ColumnType(1) == SQLITE_INTEGER;
}

constexpr const char* CloudKvSql =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value INTEGER NOT NULL)";
// One row per key, for its latest write only. seq gives the order of writes across all profiles; a
// rewritten key moves to a new, higher seq. LocalCloudMigrate runs this same text, so an edit here
// also changes what an upgraded version 1 file gets.
constexpr const char* CloudWritesSql =
    "CREATE TABLE writes(key TEXT PRIMARY KEY NOT NULL, writer TEXT NOT NULL, writtenAt INTEGER NOT NULL, "
    "seq INTEGER NOT NULL)";
// seenSeq is the highest seq the profile has acknowledged, or -1 while its first report is still
// unhandled.
constexpr const char* CloudReadersSql =
    "CREATE TABLE readers(profile TEXT PRIMARY KEY NOT NULL, seenSeq INTEGER NOT NULL)";

// The order inside each column list matters: the row check beside it addresses columns by
// position.
constexpr SqliteTable CloudTables[] = {
    {"kv", CloudKvSql, "key, type, value", &CloudRowReads},
    {"writes", CloudWritesSql, "key, writer, writtenAt, seq", &CloudWriteRowReads},
    {"readers", CloudReadersSql, "profile, seenSeq", &CloudReaderRowReads},
};
// "RTCL": Road Trot local cloud.
constexpr uint32_t CloudApplicationId = 0x5254434c;

// Held by a worker while it is inside SQLite, and by fork() (tests and tools fork): a child never
// starts with SQLite's own locks taken by a thread it does not have.
std::mutex& LocalCloudSqliteUse() {
    // The mutex and the fork handlers are set up once, on the first call. The prepare handler
    // takes the lock before fork(), and parent and child each release their own copy afterwards,
    // so a fork waits until the worker's current pass in SQLite is over.
    static std::mutex use;
    static const bool registered = [] {
        pthread_atfork([] { LocalCloudSqliteUse().lock(); }, [] { LocalCloudSqliteUse().unlock(); },
                       [] { LocalCloudSqliteUse().unlock(); });
        return true;
    }();
    (void)registered;
    return use;
}

// Wall clock time, since the stamp is stored in a file that outlives the process. It can jump, so
// the order of writes rests on seq and not on this.
int64_t LocalCloudNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string LocalCloudQuoted(const std::string& path) {
    return "\"" + path + "\"";
}

// The lock every profile takes while it opens the file (flock; the kernel drops it with the
// process). Waits for a profile that is opening at the same moment.
class LocalCloudOpenLock {
public:
    // Tries without blocking every 5 ms, at most 10000 / 5 = 2000 times, so a stuck holder cannot
    // hang the start for good. If the file cannot be opened or the wait runs out, held_ stays
    // false and Open carries on.
    explicit LocalCloudOpenLock(const std::string& file) {
        fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ < 0) return;
        for (int waited = 0; waited < LocalCloudOpenLockWaitMs; waited += 5) {
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
                held_ = true;
                return;
            }
            // Only a lock held elsewhere or an interrupting signal is worth another try; other
            // errors would not change by waiting.
            if (errno != EWOULDBLOCK && errno != EINTR) break;
            ::usleep(5000);
        }
    }
    // The lock file itself stays on disk. Removing it would let one profile lock the old file
    // while another creates and locks a new one.
    ~LocalCloudOpenLock() {
        if (held_) ::flock(fd_, LOCK_UN);
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would unlock and close the same descriptor a second time.
    LocalCloudOpenLock(const LocalCloudOpenLock&) = delete;
    LocalCloudOpenLock& operator=(const LocalCloudOpenLock&) = delete;

private:
    int fd_ = -1;
    bool held_ = false;
};

// A version 1 file gets the tables of version 2 (its values stay; their writer is unknown).
void LocalCloudMigrate(const std::string& path) {
    // Runs under the open lock and before db_.Open. A missing file, a symlink or anything else
    // that is not a regular file is left for db_.Open to deal with.
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error))) return;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr) ==
        SQLITE_OK) {
        sqlite3_busy_timeout(db, LocalCloudBusyTimeoutMs);
        SqliteStatement query;
        int64_t applicationId = 0, version = 0;
        if (query.Prepare(db, "PRAGMA application_id") == SQLITE_OK && query.Step() == SQLITE_ROW)
            applicationId = query.ColumnInt64(0);
        if (query.Prepare(db, "PRAGMA user_version") == SQLITE_OK && query.Step() == SQLITE_ROW)
            version = query.ColumnInt64(0);
        // An unfinalized statement would make the sqlite3_close below refuse to close the
        // connection.
        query.Finalize();
        if (applicationId == CloudApplicationId && version == 1) {
            // The tables and the version number change in one transaction, so the file is never
            // marked version 2 without them. sqlite3_exec stops at the first statement that fails,
            // and the ROLLBACK then leaves a version 1 file.
            const std::string sql = std::string("BEGIN IMMEDIATE;") + CloudWritesSql + ";" + CloudReadersSql +
                                    ";PRAGMA user_version=2;COMMIT;";
            if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK)
                Log::Info(LocalCloudQuoted(path) + ": the cloud store now records who wrote each value");
            else
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    // Outside the branch because a failed open can still hand back a connection that has to be
    // closed; closing a null one does nothing.
    sqlite3_close(db);
}

}  // namespace

const SqliteSchema& LocalCloudKeyValueStore::Schema() {
    static const SqliteSchema schema{"cloud store", CloudApplicationId, FormatVersion, CloudTables};
    return schema;
}

// Touches no file; that starts with Open. path_ is built from the member directory_, as the
// parameter has been moved from, so directory_ must be declared before path_. The reserved 256
// entries are no limit, the vectors grow past it.
LocalCloudKeyValueStore::LocalCloudKeyValueStore(std::string directory, std::string profile,
                                                 std::string keepFile)
    : directory_(std::move(directory)),
      profile_(std::move(profile)),
      keepFile_(std::move(keepFile)),
      path_(DataDirectory::Join(directory_, FileName)) {
    slots_.reserve(256);
    batch_.reserve(256);
}

LocalCloudKeyValueStore::~LocalCloudKeyValueStore() {
    Close();
}

// Can be called again on an open store, since it closes first. The order is fixed: LoadFromFile
// clears the slots, so LoadKept has to follow it, and both come before the worker exists. The Wake
// inside LoadKept finds no eventfd yet and does nothing; the worker's first pass picks up those
// dirty slots anyway.
SqliteDatabase::OpenOutcome LocalCloudKeyValueStore::Open() {
    Close();
    DataDirectory::Ensure(directory_);
    SqliteDatabase::OpenOutcome outcome;
    {
        // One profile at a time makes, migrates and reads the file at start.
        LocalCloudOpenLock lock(DataDirectory::Join(directory_, OpenLockFileName));
        LocalCloudMigrate(path_);
        // A mirror: losing the last commits to a power cut is settled like any other difference.
        outcome = db_.Open(path_, Schema(), SqliteDurability::AtCheckpoint);
        if (outcome == SqliteDatabase::OpenOutcome::ReadOnly)
            Log::Error(
                "\"" + path_ + "\": " + db_.ReadOnlyReason() +
                "; the cloud copy is read as it is and this session's changes to it are kept in memory only");
        // For these outcomes failed writes are expected, so the worker does not report them and
        // closing waits only briefly.
        quietFailures_ = outcome == SqliteDatabase::OpenOutcome::ReadOnly ||
                         outcome == SqliteDatabase::OpenOutcome::InMemory;
        LoadFromFile();
    }
    // The worker writes through its own connection; this one is no longer needed.
    db_.Close();
    LoadKept();
    StartWorker();
    return outcome;
}

// Resets the state of the previous session, then fills the slots and works out which keys other
// profiles changed since this one last acknowledged. Those keys become the first report for
// TakeChange.
void LocalCloudKeyValueStore::LoadFromFile() {
    std::lock_guard<std::mutex> guard(mutex_);
    slots_.clear();
    report_ = {};
    reportWaiting_ = false;
    changeWaiting_ = false;
    // Below every stored seq, so a profile without a readers row counts all foreign values as new,
    // even those with seq 0.
    ackSeq_ = -1;
    ackDirty_ = false;
    lastReportedSeq_ = -1;
    // Without a database the store starts empty and has no acknowledgement to write.
    if (!db_.IsOpen()) return;
    bool known = false;
    SqliteStatement query;
    if (query.Prepare(db_.Handle(), "SELECT seenSeq FROM readers WHERE profile = ?1") == SQLITE_OK) {
        query.Bind(1, profile_);
        if (query.Step() == SQLITE_ROW) {
            known = true;
            ackSeq_ = query.ColumnInt64(0);
        }
    }
    int64_t maxSeq = 0;
    CloudChange first;
    // The LEFT JOIN keeps values that have no writes row, as in a file upgraded from version 1.
    // They come back with an empty writer and seq 0.
    if (query.Prepare(db_.Handle(),
                      "SELECT kv.key, kv.type, kv.value, coalesce(w.writer, ''), coalesce(w.seq, 0) FROM kv "
                      "LEFT JOIN writes w ON w.key = kv.key ORDER BY coalesce(w.seq, 0), kv.key") !=
        SQLITE_OK) {
        db_.ReportFailure("reading its values");
        return;
    }
    int rc;
    while ((rc = query.Step()) == SQLITE_ROW) {
        const std::string_view key = query.ColumnText(0);
        // The length check has to come before FindOrAddSlot, which copies the key into a fixed
        // array.
        if (key.size() > MaxKeyBytes || query.ColumnType(2) != SQLITE_INTEGER) continue;
        const std::string_view type = query.ColumnText(1);
        // A type the game does not write reads as neither.
        if (type != "bool" && type != "long") continue;
        Slot* slot = FindOrAddSlot(key);
        slot->isBool = type == "bool";
        slot->value = query.ColumnInt64(2);
        const int64_t seq = query.ColumnInt64(4);
        maxSeq = std::max(maxSeq, seq);
        // With ackSeq_ at 7, another profile's value at seq 9 is reported and one at seq 5 is not.
        // This profile's own writes never are.
        if (query.ColumnText(3) != profile_ && seq > ackSeq_) {
            first.keys.emplace_back(key);
            lastReportedSeq_ = std::max(lastReportedSeq_, seq);
        }
    }
    if (rc != SQLITE_DONE) db_.ReportFailure("reading its values");
    if (!first.keys.empty()) {
        // A profile without a readers row meets the file for the first time, so its report is an
        // initial sync.
        first.reason = known ? CloudChangeReason::ServerChange : CloudChangeReason::InitialSync;
        report_ = std::move(first);
        reportWaiting_ = true;
        changeWaiting_ = true;
    }
    // Includes the profile's own writes, so a later scan reports only when it finds a seq above
    // everything read here.
    lastReportedSeq_ = std::max(lastReportedSeq_, maxSeq);
    if (!known) {
        // Known from now on; what it found waits until the game has handled it.
        ackSeq_ = reportWaiting_ ? -1 : maxSeq;
        // Makes the worker store the readers row on its first flush. With a report waiting it
        // stores -1, so a session that ends before acknowledging gets the same keys reported at
        // the next start.
        ackDirty_ = true;
    }
}

// The worker must be finished before its last log lines are collected. A second call finds no
// worker and does no harm.
void LocalCloudKeyValueStore::Close() {
    StopWorker();
    EmitWorkerLog();
    db_.Close();
}

// ---- the game's side -----------------------------------------------------------------------

LocalCloudKeyValueStore::Slot* LocalCloudKeyValueStore::FindSlot(std::string_view key) {
    // The caller holds mutex_. Lengths are compared first, so "ab" does not match a slot holding
    // "abc". The returned pointer is good only until a slot is added, which can move the whole
    // vector.
    for (Slot& slot : slots_)
        if (slot.keyLength == key.size() && std::memcmp(slot.key, key.data(), key.size()) == 0) return &slot;
    return nullptr;
}

// The caller holds mutex_ and has already checked that the key is at most MaxKeyBytes long;
// nothing here checks again. The array needs one byte more for the terminator, and MaxKeyBytes
// must stay within 255 because the length is kept in a uint8_t.
LocalCloudKeyValueStore::Slot* LocalCloudKeyValueStore::FindOrAddSlot(std::string_view key) {
    if (Slot* slot = FindSlot(key)) return slot;
    Slot& slot = slots_.emplace_back();
    std::memcpy(slot.key, key.data(), key.size());
    slot.key[key.size()] = '\0';
    slot.keyLength = static_cast<uint8_t>(key.size());
    return &slot;
}

// The caller holds mutex_. A transaction in progress counts as work, so WaitForWrites does not
// return in the middle of one.
bool LocalCloudKeyValueStore::HasWorkLocked() const {
    if (ackDirty_ || inFlight_) return true;
    return std::any_of(slots_.begin(), slots_.end(), [](const Slot& slot) { return slot.dirty; });
}

// A missing key returns false silently, while a key of the other type is logged. value is set even
// on a type mismatch, so callers have to look at the result first. Logging happens after the mutex
// is released, to keep the worker from waiting on it.
bool LocalCloudKeyValueStore::Find(std::string_view key, bool isBool, int64_t& value) {
    bool holdsType = false;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        const Slot* slot = FindSlot(key);
        if (slot == nullptr) return false;
        holdsType = slot->isBool == isBool;
        value = slot->value;
    }
    if (!holdsType)
        Log::Error("\"" + path_ + "\": key \"" + std::string(key) + "\" does not hold a " +
                   (isBool ? "bool" : "long") + "; it reads as " + (isBool ? "false" : "0"));
    return holdsType;
}

// Changes memory only and returns without waiting for the file. Setting a value equal to the old
// one still marks it for writing.
void LocalCloudKeyValueStore::Write(std::string_view key, bool isBool, int64_t value) {
    if (key.empty() || key.size() > MaxKeyBytes) {
        Log::Error("\"" + path_ + "\": the key \"" + std::string(key.substr(0, 80)) +
                   "\" is refused (keys are 1 to " + std::to_string(MaxKeyBytes) +
                   " bytes long); nothing is written");
        return;
    }
    {
        std::lock_guard<std::mutex> guard(mutex_);
        Slot* slot = FindOrAddSlot(key);
        slot->isBool = isBool;
        slot->value = value;
        slot->writtenAtMs = LocalCloudNowMs();
        slot->dirty = true;
        // Tells WorkerFlush whether the slot changed while its copy was being committed. If the
        // copy was taken at generation 4 and a write makes it 5, the slot stays dirty and the new
        // value goes out in the next batch.
        ++slot->generation;
    }
    Wake();
}

int64_t LocalCloudKeyValueStore::GetLong(std::string_view key) {
    int64_t value = 0;
    return Find(key, false, value) ? value : 0;
}

void LocalCloudKeyValueStore::SetLong(std::string_view key, int64_t value) {
    Write(key, false, value);
}

bool LocalCloudKeyValueStore::GetBool(std::string_view key) {
    int64_t value = 0;
    return Find(key, true, value) && value != 0;
}

void LocalCloudKeyValueStore::SetBool(std::string_view key, bool value) {
    Write(key, true, value ? 1 : 0);
}

// Copies the names, so the result stays valid when slots are added or moved later. The order is
// that of the slots, not sorted.
std::vector<std::string> LocalCloudKeyValueStore::Keys() {
    std::lock_guard<std::mutex> guard(mutex_);
    std::vector<std::string> keys;
    keys.reserve(slots_.size());
    for (const Slot& slot : slots_)
        keys.emplace_back(slot.key, slot.keyLength);
    return keys;
}

// Cheap enough to call often: with nothing waiting it reads one atomic and takes no lock.
// EmitWorkerLog locks mutex_ itself, so it has to run before the guard. A report is handed out
// once, and it counts as handled only after AcknowledgeChanges.
bool LocalCloudKeyValueStore::TakeChange(CloudChange& change) {
    if (!changeWaiting_.load(std::memory_order_acquire)) return false;
    EmitWorkerLog();
    std::lock_guard<std::mutex> guard(mutex_);
    changeWaiting_ = false;
    if (!reportWaiting_) return false;
    reportWaiting_ = false;
    change = std::move(report_);
    report_ = {};
    return true;
}

// Moves the mark to the newest seq noted by a load or a scan. The worker stores it with its next
// flush, and from then on neither scans nor the next start report writes up to that seq.
void LocalCloudKeyValueStore::AcknowledgeChanges() {
    {
        std::lock_guard<std::mutex> guard(mutex_);
        ackSeq_ = lastReportedSeq_;
        ackDirty_ = true;
    }
    Wake();
}

// Asks for a scan even if no file event arrived, which is the way to see other profiles' writes
// when the folder cannot be watched. Returns before the scan has run; its result comes through
// TakeChange.
void LocalCloudKeyValueStore::Synchronize() {
    {
        std::lock_guard<std::mutex> guard(mutex_);
        scanWanted_ = true;
    }
    Wake();
}

// Returns true once no slot and no acknowledgement is left to write, false when the time runs out
// first. Without a running worker it answers at once. The worker signals after failed attempts
// too, so the condition is checked again at each signal.
bool LocalCloudKeyValueStore::WaitForWrites(double seconds) {
    bool done;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!worker_.joinable()) return !HasWorkLocked();
        done = progress_.wait_for(lock, std::chrono::duration<double>(seconds),
                                  [this] { return !HasWorkLocked(); });
    }
    EmitWorkerLog();
    return done;
}

// Worker messages are queued and logged here, on the calling thread. The swap keeps the lock
// short, and the logging itself runs without it.
void LocalCloudKeyValueStore::EmitWorkerLog() {
    std::vector<std::pair<bool, std::string>> lines;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        lines.swap(workerLog_);
    }
    for (const auto& [isError, text] : lines)
        isError ? Log::Error(text) : Log::Info(text);
}

// The eventfd is a counter, so a wake sent while the worker is busy stays readable until its next
// poll, and several wakes merge into one pass.
void LocalCloudKeyValueStore::Wake() {
    if (wakeFd_ < 0) return;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeFd_, &one, sizeof one);
}

void LocalCloudKeyValueStore::StartWorker() {
    // Called for its side effect: the fork handlers are registered before a worker can hold the
    // lock.
    LocalCloudSqliteUse();
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    // Fuzzing looks at what a file does to the store: no worker thread and no watch, whose
    // timing would make the same inputs take different paths. The worker's loop runs on the
    // closing thread instead (StopWorker).
    {
        std::lock_guard<std::mutex> guard(mutex_);
        stopping_ = false;
        failureSaid_ = false;
    }
    return;
#endif
    watchFd_ = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    // Watches the folder rather than the file, because SQLite also writes to companion files
    // beside it and a watch on the one file would miss them.
    if (watchFd_ >= 0 && ::inotify_add_watch(watchFd_, directory_.c_str(),
                                             IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE) < 0) {
        Log::Warning(LocalCloudQuoted(directory_) + ": the cloud folder cannot be watched (" +
                     std::strerror(errno) + "); other profiles' changes are seen at the next start only");
        ::close(watchFd_);
        watchFd_ = -1;
    }
    {
        // Must happen before the thread starts. With stopping_ left over from an earlier Close,
        // the new worker would leave after its first successful flush.
        std::lock_guard<std::mutex> guard(mutex_);
        stopping_ = false;
        failureSaid_ = false;
    }
    worker_ = std::thread([this] { WorkerMain(); });
}

// Lets the worker make its last attempts, then collects what is still unwritten. Does nothing if
// no worker was started.
void LocalCloudKeyValueStore::StopWorker() {
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    if (wakeFd_ < 0) return;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        stopping_ = true;
    }
    // stopping_ is already set, so the loop flushes until it succeeds or its closing time is up,
    // and then returns here.
    WorkerMain();
#else
    if (!worker_.joinable()) return;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        stopping_ = true;
    }
    Wake();
    worker_.join();
#endif
    // Closed only after the worker is done, since it polls and reads both descriptors.
    if (wakeFd_ >= 0) ::close(wakeFd_);
    if (watchFd_ >= 0) ::close(watchFd_);
    wakeFd_ = watchFd_ = -1;
    std::vector<std::string> lost;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        // The dirty marks are cleared as the keys are collected, so WaitForWrites after Close does
        // not see work that no worker will do.
        for (Slot& slot : slots_)
            if (slot.dirty) lost.emplace_back(slot.key, slot.keyLength), slot.dirty = false;
        ackDirty_ = false;
    }
    if (!lost.empty() && Keep(lost)) {
        Log::Warning(LocalCloudQuoted(path_) + ": " + std::to_string(lost.size()) +
                     " cloud value(s) could not be written before the game closed; they are kept in " +
                     LocalCloudQuoted(keepFile_) + " and written at the next start");
    } else if (!lost.empty() && !quietFailures_) {
        std::string names;
        for (const std::string& key : lost)
            names += (names.empty() ? "\"" : ", \"") + key + "\"";
        Log::Error(LocalCloudQuoted(path_) + ": " + std::to_string(lost.size()) +
                   " cloud value(s) could not be written before the game closed (" + names +
                   "); the cloud keeps its older copy of them");
    }
}

// Returns true only when the new keep file is complete and in place. Replacing an older one loses
// nothing taken in at Open, because LoadKept made those entries dirty slots and the unwritten ones
// are among these keys again.
bool LocalCloudKeyValueStore::Keep(const std::vector<std::string>& keys) {
    if (keepFile_.empty()) return false;
    nlohmann::json kept = nlohmann::json::array();
    {
        std::lock_guard<std::mutex> guard(mutex_);
        for (const std::string& key : keys)
            if (const Slot* slot = FindSlot(key))
                kept.push_back(
                    {{"key", key}, {"type", slot->isBool ? "bool" : "long"}, {"value", slot->value}});
    }
    const std::string text = kept.dump() + "\n";
    // Written beside the target, synced and then renamed over it, so a crash leaves either the old
    // file or the whole new one. A short write counts as a failure and the temporary file is
    // removed.
    const std::string temporary = keepFile_ + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool written =
        ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (written && ::rename(temporary.c_str(), keepFile_.c_str()) == 0) return true;
    ::unlink(temporary.c_str());
    return false;
}

// Turns the entries of the keep file into dirty slots, as if the game had just written them, and
// then deletes the file. A kept value replaces the one loaded from the cloud file for the same
// key.
void LocalCloudKeyValueStore::LoadKept() {
    if (keepFile_.empty()) return;
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(keepFile_, error))) return;
    std::string bytes, why;
    nlohmann::json kept;
    // Parsing runs without exceptions: bad JSON gives a discarded value and a failed read leaves
    // null. Neither is an array, so both end in the error branch below.
    if (ReadWholeFile(keepFile_, 1 << 20, bytes, why)) kept = nlohmann::json::parse(bytes, nullptr, false);
    int loaded = 0;
    if (kept.is_array()) {
        std::lock_guard<std::mutex> guard(mutex_);
        for (const nlohmann::json& entry : kept) {
            // An absent key or value falls back to null here and fails the type check, so that
            // entry is skipped and the rest still load.
            if (!entry.is_object() || !entry.value("key", nlohmann::json()).is_string() ||
                !entry.value("value", nlohmann::json()).is_number_integer())
                continue;
            const std::string key = entry["key"];
            if (key.empty() || key.size() > MaxKeyBytes) continue;
            Slot* slot = FindOrAddSlot(key);
            slot->isBool = entry.value("type", "") == "bool";
            slot->value = entry["value"].get<int64_t>();
            slot->writtenAtMs = LocalCloudNowMs();
            slot->dirty = true;
            ++slot->generation;
            ++loaded;
        }
    } else {
        Log::Error(LocalCloudQuoted(keepFile_) +
                   ": the cloud values kept from the last session cannot be read" +
                   (why.empty() ? std::string() : " (" + why + ")") + "; they are dropped");
    }
    // From here they are this session's writes (kept again at Close if they still cannot go out).
    std::filesystem::remove(keepFile_, error);
    if (loaded > 0) {
        Log::Info(LocalCloudQuoted(keepFile_) + ": " + std::to_string(loaded) +
                  " cloud value(s) kept from the last session are written now");
        Wake();
    }
}

// ---- the worker ------------------------------------------------------------------------------

void LocalCloudKeyValueStore::WorkerSay(bool isError, std::string message) {
    // Locks mutex_, so it must not be called with that lock held; WorkerFlush calls it after its
    // guards have ended.
    std::lock_guard<std::mutex> guard(mutex_);
    workerLog_.emplace_back(isError, std::move(message));
}

// The connection is kept between passes and opened again after WorkerDisconnect. It is opened
// without SQLite's own mutex, so it must only be used by one thread at a time.
bool LocalCloudKeyValueStore::WorkerConnect() {
    if (conn_ != nullptr) return true;
    // Never created here: the file is made (under the open lock) by Open.
    if (sqlite3_open_v2(path_.c_str(), &conn_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open can still return a connection, which would leak without this.
        sqlite3_close(conn_);
        conn_ = nullptr;
        return false;
    }
    // Results now carry detail in their upper bits, which is why WorkerFlush masks with 0xff
    // before comparing with the basic codes.
    sqlite3_extended_result_codes(conn_, 1);
    sqlite3_busy_timeout(conn_, LocalCloudBusyTimeoutMs);
    sqlite3_db_config(conn_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(conn_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_exec(conn_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    return true;
}

// Also runs when no connection was ever made; SQLite accepts null here.
void LocalCloudKeyValueStore::WorkerDisconnect() {
    sqlite3_close_v2(conn_);
    conn_ = nullptr;
}

// Copies the dirty slots under the mutex, commits them in one transaction without it, then takes
// it again to clear the marks. The game can therefore read and write while the disk is slow.
// Returns true when everything copied is stored or there was nothing to store; after a failure the
// slots stay dirty for the next attempt.
bool LocalCloudKeyValueStore::WorkerFlush() {
    bool ack = false;
    int64_t ackValue = -1;
    batch_.clear();
    {
        std::lock_guard<std::mutex> guard(mutex_);
        for (size_t i = 0; i < slots_.size(); ++i) {
            const Slot& slot = slots_[i];
            // The slot is remembered by index, since a pointer could dangle if the game adds a key
            // during the commit. Indexes hold because slots are removed only by LoadFromFile, when
            // no worker runs.
            if (slot.dirty)
                batch_.push_back({i, std::string(slot.key, slot.keyLength), slot.isBool, slot.value,
                                  slot.writtenAtMs, slot.generation});
        }
        ack = ackDirty_;
        ackValue = ackSeq_;
        if (batch_.empty() && !ack) return true;
        inFlight_ = true;
    }
    int rc = SQLITE_CANTOPEN;
    std::string why = "it cannot be opened";
    if (WorkerConnect()) {
        // Takes the write lock at the start, so no other profile can commit between reading the
        // highest seq and storing the next one, and a busy file shows up before any work is done.
        rc = sqlite3_exec(conn_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        SqliteStatement kv, writes, readers;
        if (rc == SQLITE_OK)
            rc = kv.Prepare(conn_,
                            "INSERT INTO kv(key, type, value) VALUES (?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
        // Each row takes the highest seq plus one: with 7 as the highest, a batch of two keys gets
        // 8 and 9. A key that already has a row gets the new number too, which makes it new again
        // for other profiles.
        if (rc == SQLITE_OK)
            rc = writes.Prepare(
                conn_,
                "INSERT INTO writes(key, writer, writtenAt, seq) VALUES (?1, ?2, ?3, "
                "(SELECT coalesce(max(seq), 0) + 1 FROM writes)) ON CONFLICT(key) DO UPDATE SET "
                "writer = excluded.writer, writtenAt = excluded.writtenAt, seq = excluded.seq");
        for (const Batched& item : batch_) {
            if (rc != SQLITE_OK) break;
            kv.Reset().Bind(1, item.key).Bind(2, item.isBool ? "bool" : "long").Bind(3, item.value);
            rc = kv.Step() == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(conn_);
            if (rc != SQLITE_OK) break;
            writes.Reset().Bind(1, item.key).Bind(2, profile_).Bind(3, item.writtenAtMs);
            rc = writes.Step() == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(conn_);
        }
        // Stored in the same transaction as the values, so an acknowledgement and the writes
        // copied with it go in together or not at all.
        if (rc == SQLITE_OK && ack) {
            rc = readers.Prepare(conn_,
                                 "INSERT INTO readers(profile, seenSeq) VALUES (?1, ?2) "
                                 "ON CONFLICT(profile) DO UPDATE SET seenSeq = excluded.seenSeq");
            if (rc == SQLITE_OK) {
                readers.Bind(1, profile_).Bind(2, ackValue);
                rc = readers.Step() == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(conn_);
            }
        }
        // All statements are gone before the connection may be dropped below; an open one would
        // keep it alive after the close.
        kv.Finalize();
        writes.Finalize();
        readers.Finalize();
        if (rc == SQLITE_OK) rc = sqlite3_exec(conn_, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            // Copied first, because the ROLLBACK replaces the connection's error text. If BEGIN
            // itself failed there is nothing to roll back and that error is ignored.
            why = sqlite3_errmsg(conn_);
            sqlite3_exec(conn_, "ROLLBACK", nullptr, nullptr, nullptr);
            // A full disk: the journal's pages go back into the file, freeing room for the retry.
            if ((rc & 0xff) == SQLITE_FULL)
                sqlite3_wal_checkpoint_v2(conn_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
            // A busy file or a full disk says nothing against the connection. After other errors
            // the next attempt starts with a new one.
            if ((rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_FULL) WorkerDisconnect();
        }
    }
    const bool ok = rc == SQLITE_OK;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        inFlight_ = false;
        if (ok) {
            for (const Batched& item : batch_) {
                Slot& slot = slots_[item.slot];
                // A slot written again during the commit has a newer generation and stays dirty.
                if (slot.generation == item.generation) slot.dirty = false;
            }
            // If the mark moved from 7 to 9 during the commit, only 7 is stored, so it stays dirty
            // until 9 has gone out.
            if (ack && ackSeq_ == ackValue) ackDirty_ = false;
        }
    }
    progress_.notify_all();
    if (ok) {
        ++committedBatches_;
        if (failureSaid_) {
            failureSaid_ = false;
            WorkerSay(false, LocalCloudQuoted(path_) + ": cloud writes go through again");
        }
        return true;
    }
    ++retriedBatches_;
    // Another process holding the file is ordinary; anything else is said once until it clears.
    if ((rc & 0xff) != SQLITE_BUSY && !failureSaid_ && !quietFailures_) {
        failureSaid_ = true;
        WorkerSay(true, LocalCloudQuoted(path_) + ": a cloud write did not go through (" + why +
                            "); it is kept and tried again");
    }
    return false;
}

// Reads what other profiles wrote after the acknowledged seq, updates the slots and leaves one
// report for the game. Any failure just ends the scan.
void LocalCloudKeyValueStore::WorkerScan() {
    if (!WorkerConnect()) return;
    int64_t since;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        since = ackSeq_;
    }
    SqliteStatement query;
    // Starts at the acknowledged seq and not at the last reported one, because the new report
    // replaces report_ and should list writes not yet acknowledged again.
    if (query.Prepare(conn_,
                      "SELECT w.key, w.seq, kv.type, kv.value FROM writes w JOIN kv ON kv.key = w.key "
                      "WHERE w.writer != ?1 AND w.seq > ?2 ORDER BY w.seq") != SQLITE_OK)
        return;
    query.Bind(1, profile_).Bind(2, since);
    // Holds copies, since the text of a column is valid only until the next step. Collecting the
    // rows first also keeps file reads outside mutex_.
    struct Row {
        std::string key;
        bool isBool;
        int64_t value;
    };
    std::vector<Row> rows;
    int64_t maxSeq = -1;
    while (query.Step() == SQLITE_ROW) {
        const std::string_view key = query.ColumnText(0);
        if (key.size() > MaxKeyBytes || key.empty()) continue;
        rows.push_back({std::string(key), query.ColumnText(2) == "bool", query.ColumnInt64(3)});
        maxSeq = std::max(maxSeq, query.ColumnInt64(1));
    }
    query.Finalize();
    std::lock_guard<std::mutex> guard(mutex_);
    // With 5 acknowledged and 8 last reported, finding 6 and 8 again reports nothing; once a 9
    // appears, the report lists all three.
    if (rows.empty() || maxSeq <= lastReportedSeq_) return;
    lastReportedSeq_ = maxSeq;
    CloudChange change;
    change.reason = CloudChangeReason::ServerChange;
    for (Row& row : rows) {
        Slot* slot = FindOrAddSlot(row.key);
        // A value of this session not yet written is newer than the one read back.
        if (!slot->dirty) {
            slot->isBool = row.isBool;
            slot->value = row.value;
        }
        change.keys.push_back(std::move(row.key));
    }
    report_ = std::move(change);
    reportWaiting_ = true;
    // Raised after the report is filled in, for the check TakeChange makes without the lock.
    changeWaiting_.store(true, std::memory_order_release);
}

// Each pass flushes, scans if asked to, then sleeps until a wake, a file event or the retry time.
void LocalCloudKeyValueStore::WorkerMain() {
    int retryMs = 0;
    // The first pass scans without an event, to catch writes made after Open read the file and
    // before the watch began.
    bool scan = true;
    auto closeBy = std::chrono::steady_clock::time_point::max();
    for (;;) {
        bool stopping, scanWanted;
        {
            // The request is cleared before the work starts, so a Synchronize that arrives during
            // the pass sets it again and its wake brings another pass.
            std::lock_guard<std::mutex> guard(mutex_);
            stopping = stopping_;
            scanWanted = scanWanted_;
            scanWanted_ = false;
        }
        if (stopping && closeBy == std::chrono::steady_clock::time_point::max())
            // A file known at Open to refuse writes gets one last try, not the full wait.
            closeBy = std::chrono::steady_clock::now() +
                      std::chrono::milliseconds(quietFailures_ ? LocalCloudFirstRetryMs
                                                               : static_cast<int>(CloseWriteSeconds * 1000));
        bool flushed;
        {
            // Held for one pass and released before the poll, so a fork never waits for an idle
            // worker.
            std::lock_guard<std::mutex> inSqlite(LocalCloudSqliteUse());
            flushed = WorkerFlush();
            if (scan || scanWanted) WorkerScan();
        }
        scan = false;
        // stopping was read before the flush, so a successful flush here includes everything
        // written before Close. Otherwise attempts go on until closeBy.
        if (stopping && (flushed || std::chrono::steady_clock::now() >= closeBy)) break;
        // Successive failures wait 50, 100, 200, 400, 800 and then 1000 ms each; one success
        // starts the series over.
        retryMs = flushed ? 0 : std::clamp(retryMs * 2, LocalCloudFirstRetryMs, LocalCloudLastRetryMs);

        pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {watchFd_, POLLIN, 0}};
        const int count = watchFd_ >= 0 ? 2 : 1;
        // With nothing left to write it sleeps until an event; after a failure it sleeps for
        // retryMs at most.
        const int ready = ::poll(fds, count, flushed ? -1 : retryMs);
        // Keeps a lasting poll error from turning the loop into a busy spin.
        if (ready < 0 && errno != EINTR) ::usleep(LocalCloudFirstRetryMs * 1000);
        if (fds[0].revents & POLLIN) {
            uint64_t value;
            // Reading resets the counter; left unread, it would make every later poll return at
            // once.
            [[maybe_unused]] const ssize_t n = ::read(wakeFd_, &value, sizeof value);
        }
        if (count == 2 && (fds[1].revents & POLLIN)) {
            alignas(inotify_event) char buffer[4096];
            bool ours = false;
            for (;;) {
                const ssize_t n = ::read(watchFd_, buffer, sizeof buffer);
                if (n <= 0) break;
                // Events have different lengths: a fixed header followed by len bytes of name, so
                // each step adds both.
                for (ssize_t at = 0; at < n;) {
                    const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                    // Compares only the start of the name, so companion files such as the one
                    // ending in "-wal" count too. This worker's own commits also match, but the
                    // scan leaves out its own profile's rows.
                    if (event->len > 0 && std::strncmp(event->name, FileName, std::strlen(FileName)) == 0)
                        ours = true;
                    at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                }
            }
            if (ours) {
                // Let the other profile's commit settle, then read it once.
                ::usleep(LocalCloudSettleMs * 1000);
                // Drops the events that came in while waiting, as the coming scan covers them.
                while (::read(watchFd_, buffer, sizeof buffer) > 0) {
                }
                scan = true;
            }
        }
    }
    // Closing can make SQLite move its journal into the main file, so it needs the same lock as
    // the passes above.
    std::lock_guard<std::mutex> inSqlite(LocalCloudSqliteUse());
    WorkerDisconnect();
}

}  // namespace rt
