#pragma once
// One store file in SQLite: opening it safely, recognising it as ours, and setting it aside
// when it cannot be read. Every store of the game (save file, preferences, local cloud) sits on
// one of these.
//
// On disk: WAL journal, so a commit is one append to the "-wal" file that SQLite applies
// atomically; a process killed at any moment leaves either the old or the new value, never a
// torn one. The file carries `PRAGMA application_id` (which store it is) and
// `PRAGMA user_version` (its format version), so a later build can migrate it and an older build
// can tell that it is newer.
#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace rt {

class SqliteStatement;
class BackgroundCheckpointer;

struct SqliteTable {
    const char* name;
    const char* createSql;  // compared verbatim with what the file holds
    // What is read back from a damaged file: the columns (the first one is the table's text
    // primary key) and whether a row read that way holds a value of the form the store writes.
    const char* columns;
    bool (*rowReads)(const SqliteStatement& row);
};

struct SqliteSchema {
    const char* kind;        // in messages: "save file", "preference store", ...
    uint32_t applicationId;  // tells our stores from any other SQLite file
    int version;             // the format this build writes and the newest it reads
    std::span<const SqliteTable> tables;
};

// How soon a commit is safe from a power cut (a killed process never loses a commit).
enum class SqliteDurability {
    EveryCommit,   // synchronous=FULL: each commit is on the disk when it returns
    AtCheckpoint,  // synchronous=NORMAL: commits survive a crash of the process at once and a
                   // power cut from the next Checkpoint() on
};

class SqliteDatabase {
public:
    enum class OpenOutcome {
        Opened,    // an existing file of ours
        Created,   // no file (or an empty one) and a fresh store was made
        SetAside,  // the file could not be read; it was moved aside and a fresh one made
        ReadOnly,  // the file reads but cannot be written (read-only folder, full disk): its values
                   // are shown and this session's changes stay in memory; the caller says so,
                   // with ReadOnlyReason()
        InMemory,  // the file could not be opened or moved; nothing is kept after this session,
                   // unless no file was there to begin with (see AwaitsCreation)
    };

    SqliteDatabase();
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Opens `path` for the game, never failing: a damaged file, a file of another kind or of a
    // newer version is renamed "<path>.corrupt-<date>" or "<path>.newer-<date>" with one error
    // line naming it, and a fresh store takes its place; the rows of a damaged file of ours that
    // still read are copied into the fresh one first. A file that reads but cannot be written is
    // opened read-only. When even that is impossible the store lives in memory for this session
    // (one error line says so). A symbolic link in place of the file is never followed.
    OpenOutcome Open(const std::string& path, const SqliteSchema& schema, SqliteDurability durability);

    enum class ReadOutcome {
        Readable,    // a file of ours, open read-only
        Absent,      // no file, or an empty one: nothing is stored
        Unreadable,  // see `reason`
    };
    // Opens an existing file read-only, to look at it. Changes nothing on disk: no creation, no
    // setting aside.
    ReadOutcome OpenForReading(const std::string& path, const SqliteSchema& schema, std::string& reason);

    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    bool IsInMemory() const { return inMemory_; }
    bool IsReadOnly() const { return readOnly_; }
    // A store in memory because its file could not be made (a full disk, a folder that cannot be
    // written), with nothing of the player's in its place: RetryWriting makes the file and saves
    // everything the session kept in memory into it.
    bool AwaitsCreation() const { return awaitsCreation_; }
    // Why the file could not be opened for writing, when IsReadOnly().
    const std::string& ReadOnlyReason() const { return readOnlyReason_; }
    // How many rows of a damaged file were carried into the fresh one at the last Open.
    int SalvagedRows() const { return salvagedRows_; }
    sqlite3* Handle() const { return db_; }
    const std::string& Path() const { return path_; }

    // Removes the file (with its "-wal" and "-shm") and opens a fresh, empty store in its place.
    void DeleteAndRecreate();

    // Copies committed writes into the main file and syncs it: from here on they survive a
    // power cut too. Waits for the disk.
    bool Checkpoint();
    // The same on the store's background thread: returns at once (pause, death).
    void RequestCheckpoint();
    // After a write failed for want of room: copies the journal into the file and empties it,
    // which frees its space for the retry.
    void ShrinkJournal();

    // A store opened read-only (a full disk or a read-only folder at start) tries the file for
    // writing again, and one whose file could not be made tries to make it: at every call with
    // `now`, otherwise at most every few seconds. True when it takes writes from here on. Either
    // way the handle may be a new one: the owner prepares its statements again. A message for the
    // log goes to `said` when given (a caller on another thread says it itself), else to the log.
    bool RetryWriting(bool now, std::string* said = nullptr);
    // Whether a retry is due (so the owner finalizes its statements first).
    bool WritingRetryDue(bool now) const;

    // A write that did not reach the disk, and one that did: one warning a session (not one a
    // write), and one line when writes first go through again.
    void NoteWriteFailure(std::string_view doing, std::string_view why);
    void NoteWriteSuccess();

    bool Exec(const char* sql);
    // Steps `select` (its one parameter: a key) to the row of `key`. False when there is none, or
    // when the read failed (reported, naming the file and the key).
    bool LookUp(SqliteStatement& select, std::string_view key) const;
    // Logs an error line naming the file, what was being done and SQLite's own words.
    void ReportFailure(std::string_view doing) const;

    // What an opened file is, for `schema`. Exposed for the fuzz targets.
    struct Verdict {
        enum class Kind {
            Readable,     // ours, of a format this build reads
            Fresh,        // empty: no tables, no marks
            Damaged,      // not a database, corrupt, another kind of file, or tampered with
            Newer,        // ours, from a newer version of the game
            Unavailable,  // could not be read for a reason outside the file (locked, I/O error)
        };
        Kind kind = Kind::Readable;
        std::string reason;
    };
    static Verdict Validate(sqlite3* db, const SqliteSchema& schema);

    // For the tests and tools that kill the game between two writes: the process ends (exit
    // code KilledExitCode, nothing flushed, as a kill would leave it) right after the
    // `commits`-th commit of any store from now on. 0 turns it off. Also set by the environment
    // variable ROAD_TROT_EXIT_AFTER_COMMITS.
    static constexpr int KilledExitCode = 137;
    static void ExitAfterCommits(int commits);

private:
    bool OpenHandle(const std::string& file, int flags);
    bool OpenReadOnly(std::string_view why);
    struct SalvagedRow;
    std::vector<SalvagedRow> Salvage();
    int Restore(const std::vector<SalvagedRow>& rows);
    bool CreateSchema();
    bool ConfigureJournal();
    static int OnCommit(void* self, sqlite3* db, const char* name, int pagesInJournal);
    // `mayCreateLater`: nothing of the player's is where the file goes, so it is made as soon as
    // the disk allows (AwaitsCreation).
    void OpenInMemory(std::string_view why, bool mayCreateLater = false);
    bool RetryCreating(std::string* said);
    // Copies every row of the store in memory into `file` in one transaction, newest first.
    bool CopyRowsInto(sqlite3* file);
    std::string SetAside(const std::string& suffixWord);

    sqlite3* db_ = nullptr;
    std::string path_;
    const SqliteSchema* schema_ = nullptr;
    SqliteDurability durability_ = SqliteDurability::EveryCommit;
    bool inMemory_ = false;
    bool readOnly_ = false;
    bool awaitsCreation_ = false;
    std::string readOnlyReason_;
    bool writeFailing_ = false;
    bool warnedOfFailure_ = false;
    bool toldOfRecovery_ = false;
    bool quietFailures_ = false;
    int salvagedRows_ = 0;
    int journalPagesSeen_ = 0;
    std::chrono::steady_clock::time_point nextWritingRetry_{};
    std::unique_ptr<BackgroundCheckpointer> checkpointer_;
};

const char* SqliteOpenOutcomeName(SqliteDatabase::OpenOutcome outcome);

}  // namespace rt
