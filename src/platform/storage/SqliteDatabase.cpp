#include "platform/storage/SqliteDatabase.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/RegularFile.h"
#include "platform/storage/BackgroundCheckpointer.h"
#include "platform/storage/SqliteStatement.h"

namespace rt {
namespace {

// No value the game stores comes near this; a hostile file cannot make a read allocate more.
constexpr int MaxValueBytes = 1 << 20;
// A second process (another profile on the shared cloud file, or a print while the game runs)
// holds a write lock only for a moment.
constexpr int BusyTimeoutMs = 1000;
// The journal stays small: a checkpoint on the store's background thread every so many pages of
// commits, and the "-wal" file cut back to this size once it has been copied into the file. On a
// nearly full disk a failed write empties it at once.
constexpr int AutoCheckpointPages = 64;
// A journal only starts again from the front when a checkpoint has caught up with the last
// commit. Play leaves the background thread the time for it; should commits ever come without a
// pause for this long, the game's thread catches up itself (as SQLite would by default).
constexpr int CatchUpCheckpointPages = 1024;
constexpr int JournalSizeLimitBytes = 64 * 1024;
// No more rows than this are read back from a damaged file (ours hold a few dozen).
constexpr size_t MaxSalvagedRows = 100000;
// A store that could not be written at start tries again on its own this often (and at every
// save the game asks for): an open attempt costs far less than a frame, but not nothing.
constexpr std::chrono::seconds WritingRetryInterval{2};

// Commits left before the process ends, for ExitAfterCommits (0: never).
std::atomic<int>& CommitsBeforeExit() {
    static std::atomic<int> commits = [] {
        const char* text = std::getenv("ROAD_TROT_EXIT_AFTER_COMMITS");
        return text != nullptr ? std::atoi(text) : 0;
    }();
    return commits;
}

std::string QuotedPath(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// Whether nothing the player saved is at `path`: no file, or an empty one, and no journal that
// could hold commits for it. A store made in memory then loses nothing by making the file later.
bool NothingStoredAt(const std::string& path) {
    for (const char* companion : {"", "-wal"}) {
        std::error_code error;
        const auto size = std::filesystem::file_size(path + companion, error);
        if (!error && size > 0) return false;
        if (error && FileExists(path + companion)) return false;
    }
    return true;
}

bool IsFault(int rc) {
    const int primary = rc & 0xff;
    return primary != SQLITE_OK && primary != SQLITE_ROW && primary != SQLITE_DONE;
}

// Whether a failed read says something about the file's content, rather than about the moment
// (a lock held elsewhere, a full or failing disk).
bool IsContentFault(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_NOMEM:
        case SQLITE_READONLY:
        case SQLITE_FULL:
        case SQLITE_INTERRUPT:
            return false;
        default:
            return true;
    }
}

SqliteDatabase::Verdict Fault(sqlite3* db, int rc, std::string_view doing) {
    SqliteDatabase::Verdict verdict;
    verdict.kind = IsContentFault(rc) ? SqliteDatabase::Verdict::Kind::Damaged
                                      : SqliteDatabase::Verdict::Kind::Unavailable;
    verdict.reason = std::string(doing) + ": " + sqlite3_errmsg(db);
    return verdict;
}

SqliteDatabase::Verdict Damaged(std::string reason) {
    return {SqliteDatabase::Verdict::Kind::Damaged, std::move(reason)};
}

bool IsSymbolicLink(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// "file:" URI of a path, for the flags only a URI can give.
std::string FileUri(const std::string& path, const char* query) {
    static const char digits[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : path) {
        const auto bits = static_cast<unsigned char>(c);
        if (c == '%' || c == '?' || c == '#' || bits < 0x20 || bits >= 0x7f) {
            uri += '%';
            uri += digits[bits >> 4];
            uri += digits[bits & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

std::string LocalStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

SqliteDatabase::SqliteDatabase() = default;

SqliteDatabase::~SqliteDatabase() {
    Close();
}

void SqliteDatabase::ExitAfterCommits(int commits) {
    CommitsBeforeExit() = commits;
}

int SqliteDatabase::OnCommit(void* self, sqlite3*, const char*, int pagesInJournal) {
    // The commit is in the journal: a kill from here on keeps it.
    if (std::atomic<int>& left = CommitsBeforeExit(); left.load() > 0 && --left == 0) ::_exit(KilledExitCode);
    auto* database = static_cast<SqliteDatabase*>(self);
    // Once each time the journal grows past another AutoCheckpointPages (it starts again from
    // the front after a checkpoint), not at every commit: a wake-up costs the game's thread too.
    const int before = database->journalPagesSeen_;
    database->journalPagesSeen_ = pagesInJournal;
    if (pagesInJournal >= CatchUpCheckpointPages) {
        sqlite3_wal_checkpoint_v2(database->db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    } else if (pagesInJournal / AutoCheckpointPages >
               (pagesInJournal >= before ? before : 0) / AutoCheckpointPages) {
        database->RequestCheckpoint();
    }
    return SQLITE_OK;
}

void SqliteDatabase::RequestCheckpoint() {
    if (db_ == nullptr || inMemory_ || readOnly_ || !checkpointer_) return;
    checkpointer_->Request();
}

const char* SqliteOpenOutcomeName(SqliteDatabase::OpenOutcome outcome) {
    switch (outcome) {
        case SqliteDatabase::OpenOutcome::Opened:
            return "Opened";
        case SqliteDatabase::OpenOutcome::Created:
            return "Created";
        case SqliteDatabase::OpenOutcome::SetAside:
            return "SetAside";
        case SqliteDatabase::OpenOutcome::ReadOnly:
            return "ReadOnly";
        case SqliteDatabase::OpenOutcome::InMemory:
            return "InMemory";
    }
    return "?";
}

bool SqliteDatabase::OpenHandle(const std::string& file, int flags) {
    Close();
    sqlite3* db = nullptr;
    // A link in place of a store could lead a write out of the data folder.
    const int rc =
        sqlite3_open_v2(file.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr);
    db_ = db;  // kept even on failure, so that ReportFailure can tell SQLite's reason
    if (rc != SQLITE_OK) return false;
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, BusyTimeoutMs);
    sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, MaxValueBytes);
    // The files come from disk and may have been edited by anyone: nothing in them may run code
    // or change the database behind our statements.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_exec(db_, "PRAGMA cell_size_check=ON", nullptr, nullptr, nullptr);
    return true;
}

SqliteDatabase::Verdict SqliteDatabase::Validate(sqlite3* db, const SqliteSchema& schema) {
    SqliteStatement query;
    int rc = query.Prepare(db, "PRAGMA application_id");
    if (rc != SQLITE_OK) return Fault(db, rc, "reading its header");
    rc = query.Step();
    if (rc != SQLITE_ROW) return Fault(db, rc, "reading its header");
    const int64_t applicationId = query.ColumnInt64(0);

    rc = query.Prepare(db, "PRAGMA user_version");
    if (rc != SQLITE_OK || (rc = query.Step()) != SQLITE_ROW) return Fault(db, rc, "reading its version");
    const int64_t version = query.ColumnInt64(0);

    struct Entry {
        std::string type, name, sql;
    };
    std::vector<Entry> entries;
    rc = query.Prepare(db, "SELECT type, name, sql FROM sqlite_schema");
    if (rc != SQLITE_OK) return Fault(db, rc, "reading its tables");
    while ((rc = query.Step()) == SQLITE_ROW) {
        entries.push_back({std::string(query.ColumnText(0)), std::string(query.ColumnText(1)),
                           std::string(query.ColumnText(2))});
    }
    if (rc != SQLITE_DONE) return Fault(db, rc, "reading its tables");

    if (entries.empty() && applicationId == 0 && version == 0) return {Verdict::Kind::Fresh, {}};
    if (applicationId != static_cast<int64_t>(schema.applicationId))
        return Damaged(std::string("it is not a ") + schema.kind + " (application id " +
                       std::to_string(applicationId) + ")");
    if (version > schema.version)
        return {Verdict::Kind::Newer, "it was written by a newer version of the game (format " +
                                          std::to_string(version) + ", this build reads up to " +
                                          std::to_string(schema.version) + ")"};
    if (version < 1) return Damaged("it has no format version");

    for (const Entry& entry : entries) {
        bool known = false;
        for (const SqliteTable& table : schema.tables) {
            if (entry.type == "table" && entry.name == table.name) {
                if (entry.sql != table.createSql)
                    return Damaged("its table \"" + entry.name + "\" is not as expected");
                known = true;
            } else if (entry.type == "index" &&
                       entry.name.starts_with(std::string("sqlite_autoindex_") + table.name + "_")) {
                known = true;
            }
        }
        if (!known) return Damaged("it holds an unexpected " + entry.type + " \"" + entry.name + "\"");
    }
    for (const SqliteTable& table : schema.tables) {
        bool present = false;
        for (const Entry& entry : entries)
            present = present || (entry.type == "table" && entry.name == table.name);
        if (!present) return Damaged(std::string("its table \"") + table.name + "\" is missing");
    }

    rc = query.Prepare(db, "PRAGMA integrity_check");
    if (rc != SQLITE_OK || (rc = query.Step()) != SQLITE_ROW) return Fault(db, rc, "checking it");
    const std::string_view firstProblem = query.ColumnText(0);
    if (firstProblem != "ok") return Damaged("it is damaged (" + std::string(firstProblem) + ")");
    return {Verdict::Kind::Readable, {}};
}

bool SqliteDatabase::CreateSchema() {
    std::string sql = "BEGIN IMMEDIATE;";
    sql += "PRAGMA application_id=" + std::to_string(schema_->applicationId) + ";";
    sql += "PRAGMA user_version=" + std::to_string(schema_->version) + ";";
    for (const SqliteTable& table : schema_->tables)
        sql += std::string(table.createSql) + ";";
    sql += "COMMIT;";
    if (Exec(sql.c_str())) return true;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool SqliteDatabase::ConfigureJournal() {
    SqliteStatement mode;
    if (mode.Prepare(db_, "PRAGMA journal_mode=WAL") != SQLITE_OK || mode.Step() != SQLITE_ROW ||
        mode.ColumnText(0) != "wal") {
        ReportFailure("switching to the WAL journal");
        return false;
    }
    mode.Finalize();
    if (!Exec(("PRAGMA journal_size_limit=" + std::to_string(JournalSizeLimitBytes)).c_str())) return false;
    // In place of SQLite's own checkpoints, which would run (and fsync) inside a commit on the
    // game's thread.
    sqlite3_wal_hook(db_, &SqliteDatabase::OnCommit, this);
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    // Fuzzing looks at what a file does to the loader, not at the disk: no syncs, many more runs,
    // and no checkpoint thread, whose timing would make the same inputs take different paths
    // (the journal is caught up on the game's thread when it grows long).
    return Exec("PRAGMA synchronous=OFF");
#else
    checkpointer_ = std::make_unique<BackgroundCheckpointer>(path_);
    checkpointer_->Start();
    return Exec(durability_ == SqliteDurability::EveryCommit ? "PRAGMA synchronous=FULL"
                                                             : "PRAGMA synchronous=NORMAL");
#endif
}

void SqliteDatabase::OpenInMemory(std::string_view why, bool mayCreateLater) {
    if (mayCreateLater) {
        Log::Error(QuotedPath(path_) + ": " + std::string(why) + "; the " + schema_->kind +
                   " is kept in memory and saved into a new file as soon as the disk takes it");
    } else {
        Log::Error(QuotedPath(path_) + ": " + std::string(why) + "; the " + schema_->kind +
                   " is kept in memory only and nothing in it will be saved this session");
    }
    OpenHandle(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    inMemory_ = true;
    readOnly_ = false;
    awaitsCreation_ = mayCreateLater;
    CreateSchema();
}

bool SqliteDatabase::OpenReadOnly(std::string_view why) {
    // Read-only first, which sees a journal left by a killed game; then as an unchanging file,
    // which needs no "-shm" beside it (a read-only folder where none was left).
    bool readable =
        OpenHandle(path_, SQLITE_OPEN_READONLY) && Validate(db_, *schema_).kind == Verdict::Kind::Readable;
    if (!readable)
        readable = OpenHandle(FileUri(path_, "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI) &&
                   Validate(db_, *schema_).kind == Verdict::Kind::Readable;
    if (!readable) {
        Close();
        return false;
    }
    readOnly_ = true;
    // Said by the owner, once for all the stores of a folder.
    readOnlyReason_ = why;
    return true;
}

struct SqliteDatabase::SalvagedRow {
    struct Cell {
        int type = SQLITE_NULL;
        int64_t number = 0;
        double real = 0;
        std::string bytes;
    };
    const SqliteTable* table = nullptr;
    std::vector<Cell> cells;
};

std::vector<SqliteDatabase::SalvagedRow> SqliteDatabase::Salvage() {
    std::vector<SalvagedRow> rows;
    if (db_ == nullptr) return rows;
    // Only a file that says it is ours: the rows of another program's file mean nothing here.
    SqliteStatement query;
    if (query.Prepare(db_, "PRAGMA application_id") != SQLITE_OK || query.Step() != SQLITE_ROW ||
        query.ColumnInt64(0) != static_cast<int64_t>(schema_->applicationId))
        return rows;
    query.Finalize();
    for (const SqliteTable& table : schema_->tables) {
        if (table.columns == nullptr || table.rowReads == nullptr) continue;
        std::set<std::string, std::less<>> seen;
        auto keep = [&](const SqliteStatement& row) {
            if (rows.size() >= MaxSalvagedRows || row.ColumnType(0) != SQLITE_TEXT || !table.rowReads(row))
                return;
            if (!seen.emplace(row.ColumnText(0)).second) return;
            SalvagedRow kept;
            kept.table = &table;
            for (int column = 0; column < row.ColumnCount(); ++column) {
                SalvagedRow::Cell cell;
                cell.type = row.ColumnType(column);
                if (cell.type == SQLITE_INTEGER) cell.number = row.ColumnInt64(column);
                if (cell.type == SQLITE_TEXT) cell.bytes = row.ColumnText(column);
                if (cell.type == SQLITE_BLOB) {
                    const std::span<const uint8_t> blob = row.ColumnBlob(column);
                    cell.bytes.assign(reinterpret_cast<const char*>(blob.data()), blob.size());
                }
                kept.cells.push_back(std::move(cell));
            }
            rows.push_back(std::move(kept));
        };
        const std::string columns = table.columns;
        const std::string keyColumn = columns.substr(0, columns.find(','));
        // The table in its own order, as far as it reads.
        if (query.Prepare(db_, "SELECT " + columns + " FROM " + table.name) == SQLITE_OK)
            while (query.Step() == SQLITE_ROW)
                keep(query);
        // Then every key its index still names, looked up one by one: rows beyond a damaged page.
        std::vector<std::string> indexed;
        if (query.Prepare(db_, "SELECT " + keyColumn + " FROM " + table.name + " ORDER BY " + keyColumn) ==
            SQLITE_OK)
            while (indexed.size() < MaxSalvagedRows && query.Step() == SQLITE_ROW)
                if (query.ColumnType(0) == SQLITE_TEXT) indexed.emplace_back(query.ColumnText(0));
        if (query.Prepare(db_, "SELECT " + columns + " FROM " + table.name + " WHERE " + keyColumn +
                                   " = ?1") == SQLITE_OK) {
            for (const std::string& key : indexed) {
                if (seen.contains(key)) continue;
                query.Reset().Bind(1, key);
                if (query.Step() == SQLITE_ROW) keep(query);
                query.Finish();
            }
        }
        query.Finalize();
    }
    return rows;
}

int SqliteDatabase::Restore(const std::vector<SalvagedRow>& rows) {
    if (rows.empty() || !Exec("BEGIN IMMEDIATE")) return 0;
    int restored = 0;
    SqliteStatement insert;
    const SqliteTable* prepared = nullptr;
    for (const SalvagedRow& row : rows) {
        if (row.table != prepared) {
            std::string sql = std::string("INSERT OR IGNORE INTO ") + row.table->name + "(" +
                              row.table->columns + ") VALUES (";
            for (size_t i = 0; i < row.cells.size(); ++i)
                sql += (i == 0 ? "?" : ", ?") + std::to_string(i + 1);
            if (insert.Prepare(db_, sql + ")") != SQLITE_OK) break;
            prepared = row.table;
        }
        insert.Reset();
        for (size_t i = 0; i < row.cells.size(); ++i) {
            const SalvagedRow::Cell& cell = row.cells[i];
            const int index = static_cast<int>(i) + 1;
            if (cell.type == SQLITE_INTEGER) insert.Bind(index, cell.number);
            if (cell.type == SQLITE_TEXT) insert.Bind(index, std::string_view(cell.bytes));
            if (cell.type == SQLITE_BLOB)
                insert.BindBlob(
                    index, std::span(reinterpret_cast<const uint8_t*>(cell.bytes.data()), cell.bytes.size()));
        }
        if (insert.Step() == SQLITE_DONE) ++restored;
        insert.Finish();
    }
    insert.Finalize();
    if (!Exec("COMMIT")) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return 0;
    }
    return restored;
}

std::string SqliteDatabase::SetAside(const std::string& suffixWord) {
    Close();
    const std::string base = path_ + "." + suffixWord + "-" + LocalStamp();
    std::string target = base;
    for (int n = 2; FileExists(target); ++n)
        target = base + "-" + std::to_string(n);
    std::error_code error;
    std::filesystem::rename(path_, target, error);
    if (error) return {};
    // The WAL belongs to the file it was written for: it goes along under the matching name (so
    // the set-aside copy opens whole), and must not be replayed into the fresh store.
    if (FileExists(path_ + "-wal")) std::filesystem::rename(path_ + "-wal", target + "-wal", error);
    std::filesystem::remove(path_ + "-shm", error);
    return target;
}

SqliteDatabase::OpenOutcome SqliteDatabase::Open(const std::string& path, const SqliteSchema& schema,
                                                 SqliteDurability durability) {
    Close();
    path_ = path;
    schema_ = &schema;
    durability_ = durability;
    inMemory_ = false;
    readOnly_ = false;
    awaitsCreation_ = false;
    readOnlyReason_.clear();
    writeFailing_ = false;
    warnedOfFailure_ = false;
    toldOfRecovery_ = false;
    salvagedRows_ = 0;
    nextWritingRetry_ = std::chrono::steady_clock::now() + WritingRetryInterval;

    if (IsSymbolicLink(path_)) {
        OpenInMemory("is a symbolic link, which the game does not follow out of its data folder");
        return OpenOutcome::InMemory;
    }
    // SQLite would wait for ever on a named pipe in place of the file or of its journals.
    for (const char* companion : {"", "-wal", "-shm", "-journal"}) {
        const std::string why = WhyNotARegularFile(path_ + companion);
        if (!why.empty()) {
            OpenInMemory(companion[0] == '\0'
                             ? "cannot be used: " + why
                             : "cannot be used: its journal \"" + path_ + companion + "\": " + why);
            return OpenOutcome::InMemory;
        }
    }
    if (!OpenHandle(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) {
        const std::string why = std::string("cannot be opened for writing (") +
                                (db_ ? sqlite3_errmsg(db_) : "out of memory") + ")";
        if (FileExists(path_) && OpenReadOnly(why)) return OpenOutcome::ReadOnly;
        OpenInMemory(why, NothingStoredAt(path_));
        return OpenOutcome::InMemory;
    }

    const Verdict verdict = Validate(db_, schema);
    if (verdict.kind == Verdict::Kind::Unavailable) {
        const std::string why = "cannot be written now (" + verdict.reason + ")";
        if (OpenReadOnly(why)) return OpenOutcome::ReadOnly;
        OpenInMemory("cannot be read now (" + verdict.reason + ")", NothingStoredAt(path_));
        return OpenOutcome::InMemory;
    }

    OpenOutcome outcome = verdict.kind == Verdict::Kind::Fresh ? OpenOutcome::Created : OpenOutcome::Opened;
    std::vector<SalvagedRow> salvaged;
    std::string setAsideMessage;
    if (verdict.kind == Verdict::Kind::Damaged || verdict.kind == Verdict::Kind::Newer) {
        // A newer file is left whole for the newer game; from a damaged one of ours, every row that
        // still reads goes into the fresh file.
        if (verdict.kind == Verdict::Kind::Damaged) salvaged = Salvage();
        const std::string target = SetAside(verdict.kind == Verdict::Kind::Newer ? "newer" : "corrupt");
        if (target.empty()) {
            const std::string why = "cannot be read (" + verdict.reason + ") and cannot be moved aside";
            if (OpenReadOnly(why)) return OpenOutcome::ReadOnly;
            OpenInMemory(why);
            return OpenOutcome::InMemory;
        }
        setAsideMessage = QuotedPath(path_) + " cannot be read as a " + schema.kind + ": " + verdict.reason +
                          ". It was moved to " + QuotedPath(target);
        if (!OpenHandle(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) {
            Log::Error(setAsideMessage);
            // What still read of the old file waits in memory with the rest.
            OpenInMemory("cannot be created", NothingStoredAt(path_));
            salvagedRows_ = Restore(salvaged);
            return OpenOutcome::InMemory;
        }
        outcome = OpenOutcome::SetAside;
    }

    // The journal first: a fresh file then gets its tables in one WAL commit. A failure here is
    // said in the one line below, with SQLite's reason.
    quietFailures_ = true;
    const bool journalled = ConfigureJournal();
    const bool created = journalled && (outcome == OpenOutcome::Opened || CreateSchema());
    quietFailures_ = false;
    if (!created) {
        const std::string why =
            std::string(journalled ? "cannot be written" : "cannot be set up for safe writing") + " (" +
            sqlite3_errmsg(db_) + ")";
        if (!setAsideMessage.empty()) Log::Error(setAsideMessage);
        if (outcome == OpenOutcome::Opened && OpenReadOnly(why)) return OpenOutcome::ReadOnly;
        // A fresh file (or one in place of a file set aside) holds nothing yet: it is made later.
        OpenInMemory(why, outcome != OpenOutcome::Opened);
        if (outcome == OpenOutcome::SetAside) salvagedRows_ = Restore(salvaged);
        return OpenOutcome::InMemory;
    }
    if (outcome == OpenOutcome::SetAside) salvagedRows_ = Restore(salvaged);
    // A fresh file gets its pages now: a later checkpoint then only rewrites pages the file has,
    // which a full disk still allows, and so the journal can always be emptied.
    if (outcome != OpenOutcome::Opened) Checkpoint();
    if (outcome == OpenOutcome::SetAside) {
        if (verdict.kind == Verdict::Kind::Newer) {
            Log::Error(setAsideMessage + " and the game goes on with defaults");
        } else {
            Log::Error(setAsideMessage + "; " + std::to_string(salvagedRows_) +
                       " of its entries still read and " + (salvagedRows_ == 1 ? "was" : "were") +
                       " kept in a fresh file, the rest start from defaults");
        }
    }
    return outcome;
}

SqliteDatabase::ReadOutcome SqliteDatabase::OpenForReading(const std::string& path,
                                                           const SqliteSchema& schema, std::string& reason) {
    Close();
    path_ = path;
    schema_ = &schema;
    inMemory_ = false;
    reason.clear();
    if (!FileExists(path)) return ReadOutcome::Absent;
    // Read-write (but query-only) when the file allows it: a read-only connection could not tidy
    // the "-wal" and "-shm" files away when it closes.
    if (IsSymbolicLink(path_)) {
        reason = "it is a symbolic link, which the game does not follow out of its data folder";
        return ReadOutcome::Unreadable;
    }
    Verdict verdict{Verdict::Kind::Unavailable, {}};
    if (OpenHandle(path_, SQLITE_OPEN_READWRITE)) {
        Exec("PRAGMA query_only=ON");
        verdict = Validate(db_, schema);
    } else {
        verdict.reason =
            std::string("cannot be opened (") + (db_ ? sqlite3_errmsg(db_) : "out of memory") + ")";
    }
    // A read-only folder (or a full disk) has no room for the "-shm" file: read it as it is.
    if (verdict.kind == Verdict::Kind::Unavailable) {
        if (OpenHandle(path_, SQLITE_OPEN_READONLY)) verdict = Validate(db_, schema);
        if (verdict.kind == Verdict::Kind::Unavailable &&
            OpenHandle(FileUri(path_, "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI))
            verdict = Validate(db_, schema);
    }
    if (verdict.kind == Verdict::Kind::Readable) return ReadOutcome::Readable;
    Close();
    if (verdict.kind == Verdict::Kind::Fresh) return ReadOutcome::Absent;
    reason = verdict.reason;
    return ReadOutcome::Unreadable;
}

void SqliteDatabase::Close() {
    // The background connection first: the game's, closing last, then empties the journal.
    checkpointer_.reset();
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqliteDatabase::DeleteAndRecreate() {
    if (schema_ == nullptr) return;
    if (inMemory_) {
        Close();
        OpenHandle(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        CreateSchema();
        return;
    }
    Close();
    // The journal files first: a "-wal" left beside a new, empty file would be replayed into it.
    std::error_code error;
    std::filesystem::remove(path_ + "-wal", error);
    std::filesystem::remove(path_ + "-shm", error);
    std::filesystem::remove(path_, error);
    if (error) Log::Error(QuotedPath(path_) + ": cannot be deleted (" + error.message() + ")");
    const std::string path = path_;
    Open(path, *schema_, durability_);
}

bool SqliteDatabase::Checkpoint() {
    if (db_ == nullptr || inMemory_ || readOnly_) return db_ != nullptr;
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc == SQLITE_OK || rc == SQLITE_BUSY) return true;  // busy: another profile reads; it goes next time
    ReportFailure("flushing");
    return false;
}

void SqliteDatabase::ShrinkJournal() {
    if (db_ == nullptr || inMemory_ || readOnly_) return;
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

bool SqliteDatabase::WritingRetryDue(bool now) const {
    if (db_ == nullptr || (!readOnly_ && !awaitsCreation_)) return false;
    return now || std::chrono::steady_clock::now() >= nextWritingRetry_;
}

bool SqliteDatabase::RetryWriting(bool now, std::string* said) {
    if (!WritingRetryDue(now)) return false;
    nextWritingRetry_ = std::chrono::steady_clock::now() + WritingRetryInterval;
    if (inMemory_) return RetryCreating(said);
    const std::string why = readOnlyReason_;
    // The file read as ours at start; it is opened again as the game opens a file it may write,
    // or, when the disk still refuses, read-only as before (its values stay in view).
    // Quietly: a disk still full says so only once, at start.
    quietFailures_ = true;
    const bool writable = OpenHandle(path_, SQLITE_OPEN_READWRITE) &&
                          Validate(db_, *schema_).kind == Verdict::Kind::Readable && ConfigureJournal();
    quietFailures_ = false;
    if (!writable) {
        if (!OpenReadOnly(why)) OpenInMemory("cannot be read any more");
        return false;
    }
    readOnly_ = false;
    readOnlyReason_.clear();
    const std::string message =
        QuotedPath(path_) + ": can be written again; the values kept in memory are saved now";
    if (said != nullptr) {
        *said = message;
    } else {
        Log::Info(message);
    }
    return true;
}

bool SqliteDatabase::RetryCreating(std::string* said) {
    // A link or a pipe planted since start is refused as it would be at start.
    if (IsSymbolicLink(path_)) return false;
    for (const char* companion : {"", "-wal", "-shm", "-journal"})
        if (!WhyNotARegularFile(path_ + companion).empty()) return false;
    sqlite3* memory = db_;
    db_ = nullptr;
    // Quietly: a disk still full was said once, at start.
    quietFailures_ = true;
    bool made = OpenHandle(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    const Verdict verdict = made ? Validate(db_, *schema_) : Verdict{Verdict::Kind::Unavailable, {}};
    // Another game sharing the folder (the cloud, the leaderboards) may have made it meanwhile:
    // the session's rows then go on top of its.
    made = (verdict.kind == Verdict::Kind::Fresh || verdict.kind == Verdict::Kind::Readable) &&
           ConfigureJournal() && (verdict.kind == Verdict::Kind::Readable || CreateSchema());
    // The memory handle is still db_'s for the copy's reads.
    sqlite3* file = db_;
    db_ = memory;
    if (made) made = CopyRowsInto(file);
    quietFailures_ = false;
    if (!made) {
        // The file handle goes, with its checkpoint thread; the session stays in memory.
        checkpointer_.reset();
        if (file != nullptr) sqlite3_close_v2(file);
        if (verdict.kind == Verdict::Kind::Damaged || verdict.kind == Verdict::Kind::Newer) {
            // Something that is not an empty store took the place: it is not written over.
            awaitsCreation_ = false;
            const std::string message = QuotedPath(path_) + ": " + verdict.reason + "; the " + schema_->kind +
                                        " stays in memory for this session";
            if (said != nullptr) {
                *said = message;
            } else {
                Log::Error(message);
            }
        }
        return false;
    }
    sqlite3_close_v2(memory);
    db_ = file;
    inMemory_ = false;
    awaitsCreation_ = false;
    // Its pages now: later checkpoints only rewrite pages the file has (see Open). A caller on
    // another thread hears of the file only through `said`.
    quietFailures_ = said != nullptr;
    Checkpoint();
    quietFailures_ = false;
    const std::string message =
        QuotedPath(path_) + ": the file could be made now; the values kept in memory are saved in it";
    if (said != nullptr) {
        *said = message;
    } else {
        Log::Info(message);
    }
    return true;
}

bool SqliteDatabase::CopyRowsInto(sqlite3* file) {
    if (sqlite3_exec(file, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    bool copied = true;
    for (const SqliteTable& table : schema_->tables) {
        sqlite3_stmt* read = nullptr;
        sqlite3_stmt* write = nullptr;
        copied = sqlite3_prepare_v2(db_, (std::string("SELECT * FROM ") + table.name).c_str(), -1, &read,
                                    nullptr) == SQLITE_OK;
        if (copied) {
            std::string sql = std::string("INSERT OR REPLACE INTO ") + table.name + " VALUES (";
            for (int i = 0; i < sqlite3_column_count(read); ++i)
                sql += (i == 0 ? "?" : ", ?");
            copied = sqlite3_prepare_v2(file, (sql + ")").c_str(), -1, &write, nullptr) == SQLITE_OK;
        }
        int rc = SQLITE_DONE;
        while (copied && (rc = sqlite3_step(read)) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(read); ++i)
                sqlite3_bind_value(write, i + 1, sqlite3_column_value(read, i));
            copied = sqlite3_step(write) == SQLITE_DONE;
            sqlite3_reset(write);
        }
        copied = copied && rc == SQLITE_DONE;
        sqlite3_finalize(read);
        sqlite3_finalize(write);
        if (!copied) break;
    }
    if (copied && sqlite3_exec(file, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    sqlite3_exec(file, "ROLLBACK", nullptr, nullptr, nullptr);
    // A full disk: the journal's pages go back into the file for the next try.
    sqlite3_wal_checkpoint_v2(file, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    return false;
}

void SqliteDatabase::NoteWriteFailure(std::string_view doing, std::string_view why) {
    // One warning a session: a disk that is nearly full fails and recovers by turns.
    if (writeFailing_ || warnedOfFailure_) {
        writeFailing_ = true;
        return;
    }
    writeFailing_ = true;
    warnedOfFailure_ = true;
    Log::Warning(QuotedPath(path_) + ": " + std::string(doing) + " failed (" + std::string(why) +
                 "); the game keeps the values in memory and saves them as soon as the disk takes them");
}

void SqliteDatabase::NoteWriteSuccess() {
    if (!writeFailing_) return;
    writeFailing_ = false;
    if (toldOfRecovery_) return;
    toldOfRecovery_ = true;
    Log::Info(QuotedPath(path_) + ": saved again; the values kept in memory are on the disk");
}

bool SqliteDatabase::Exec(const char* sql) {
    if (db_ == nullptr) return false;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (!IsFault(rc)) return true;
    ReportFailure("running the store's own SQL");
    return false;
}

bool SqliteDatabase::LookUp(SqliteStatement& select, std::string_view key) const {
    if (!select.IsPrepared()) return false;
    select.Reset().Bind(1, key);
    const int rc = select.Step();
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) ReportFailure("reading key \"" + std::string(key) + "\"");
    return false;
}

void SqliteDatabase::ReportFailure(std::string_view doing) const {
    if (quietFailures_) return;
    const char* why = db_ != nullptr ? sqlite3_errmsg(db_) : "the store is not open";
    Log::Error(QuotedPath(path_) + ": " + std::string(doing) + " failed: " + why);
}

}  // namespace rt
