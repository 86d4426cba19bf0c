#pragma once
// The embedded "cloud": an SQLite file in a directory that several profiles (--data-dir) of
// the same user can share, so that a progress copy follows the player from one profile to the
// next as it would from one device to another.
//
// Format (version 2):
//   kv(key TEXT PRIMARY KEY, type TEXT, value INTEGER): type "long" or "bool"; a value of the
//     wrong type reads as 0 or false with an error line.
//   writes(key, writer, writtenAt, seq): which profile wrote each key last, when (Unix
//     milliseconds) and in which place of the file's one running order of writes.
//   readers(profile, seenSeq): how far each profile has handled the others' writes (-1: none).
// A version 1 file (kv only) is given the two new tables when it is opened.
//
// The game's thread never waits for the file. Reads come from memory (the file's values at
// Open, this session's writes, and the other profiles' writes as they arrive); writes go to a
// worker thread, which commits them in one transaction at a time, tries again while another
// process holds the file (or the disk is full) and, at Close, keeps trying for a few seconds
// before it keeps what is left in a file of the profile's own for the next start (at once when
// the disk is full, and again within those seconds while that file cannot be written either). A
// file that could not be made at Open (a full disk) is made by the worker once there is room.
// The worker also watches the folder (inotify): when another profile has written, the keys it changed are
// reported through TakeChange, within a fraction of a second. At Open, the keys other profiles wrote since
// this one last handled them (all of them at a profile's first start) make the first report.
//
// Keys are at most MaxKeyBytes long (the game's are under 30); a longer one is refused with an
// error line.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/CloudKeyValueStore.h"
#include "platform/storage/SqliteDatabase.h"

namespace rt {

class LocalCloudKeyValueStore final : public CloudKeyValueStore {
public:
    static constexpr int FormatVersion = 2;
    static constexpr const char* FileName = "CloudKeyValueStore.db";
    // Taken while a profile opens (and perhaps creates) the file, so that two profiles started
    // together never both try to make it.
    static constexpr const char* OpenLockFileName = "CloudKeyValueStore.lock";
    static constexpr size_t MaxKeyBytes = 63;
    // How long Close keeps trying to write what is left.
    static constexpr double CloseWriteSeconds = 3.0;
    static const SqliteSchema& Schema();

    // The store lives in `directory` (created when missing) as FileName; `profile` names the
    // writer in the file (the game passes its data directory). Values still unwritten when the
    // store closes are kept in `keepFile` (when given; the game's is in its data directory) and
    // written at the next Open.
    explicit LocalCloudKeyValueStore(std::string directory, std::string profile = "",
                                     std::string keepFile = "");
    ~LocalCloudKeyValueStore() override;
    LocalCloudKeyValueStore(const LocalCloudKeyValueStore&) = delete;
    LocalCloudKeyValueStore& operator=(const LocalCloudKeyValueStore&) = delete;

    // Never fails; see SqliteDatabase::Open.
    SqliteDatabase::OpenOutcome Open();
    // Writes what is left (see CloseWriteSeconds) and stops the worker.
    void Close();
    const std::string& Path() const { return path_; }
    const std::string& Profile() const { return profile_; }

    int64_t GetLong(std::string_view key) override;
    void SetLong(std::string_view key, int64_t value) override;
    bool GetBool(std::string_view key) override;
    void SetBool(std::string_view key, bool value) override;
    std::vector<std::string> Keys() override;
    bool TakeChange(CloudChange& change) override;
    void AcknowledgeChanges() override;
    void Synchronize() override;
    bool WaitForWrites(double seconds) override;

    // Transactions the worker has committed, and those it had to try again (tests, tools).
    int64_t CommittedBatches() const { return committedBatches_.load(); }
    int64_t RetriedBatches() const { return retriedBatches_.load(); }

private:
    struct Slot {
        char key[MaxKeyBytes + 1];
        uint8_t keyLength = 0;
        bool isBool = false;
        bool dirty = false;
        int64_t value = 0;
        int64_t writtenAtMs = 0;
        uint64_t generation = 0;
    };
    struct Batched {
        size_t slot;
        std::string key;
        bool isBool;
        int64_t value;
        int64_t writtenAtMs;
        uint64_t generation;
    };

    // Under mutex_.
    Slot* FindSlot(std::string_view key);
    Slot* FindOrAddSlot(std::string_view key);
    bool HasWorkLocked() const;

    bool Find(std::string_view key, bool isBool, int64_t& value);
    void Write(std::string_view key, bool isBool, int64_t value);
    void LoadFromFile();
    void LoadKept();
    // True when every one of `keys` was saved in keepFile_.
    bool Keep(const std::vector<std::string>& keys);
    void StartWorker();
    void StopWorker();
    void Wake();
    void EmitWorkerLog();

    // The worker thread's own.
    void WorkerMain();
    // `now`: at close, a file that could not be made at Open is tried at every retry.
    bool WorkerConnect(bool now);
    bool WorkerMakeFile(bool now);
    void WorkerDisconnect();
    // False when something is left to try again.
    bool WorkerFlush(bool closing);
    // At close: the values not written kept in keepFile_; true when they are.
    bool WorkerKeep();
    void WorkerScan();
    void WorkerSay(bool isError, std::string message);

    std::string directory_;
    std::string profile_;
    std::string keepFile_;
    std::string path_;
    SqliteDatabase db_;

    mutable std::mutex mutex_;
    std::condition_variable progress_;
    std::vector<Slot> slots_;
    CloudChange report_;
    bool reportWaiting_ = false;
    std::atomic<bool> changeWaiting_{false};
    int64_t ackSeq_ = -1;
    bool ackDirty_ = false;
    int64_t lastReportedSeq_ = -1;
    bool inFlight_ = false;
    bool scanWanted_ = false;
    bool stopping_ = false;
    std::vector<std::pair<bool, std::string>> workerLog_;
    std::atomic<int64_t> committedBatches_{0};
    std::atomic<int64_t> retriedBatches_{0};

    // Worker side.
    std::thread worker_;
    int wakeFd_ = -1;
    int watchFd_ = -1;
    struct sqlite3* conn_ = nullptr;
    bool quietFailures_ = false;  // the opening already said the file cannot be written
    bool awaitingFile_ = false;   // the file could not be made at Open: db_ waits to make it
    bool lastFailureBusy_ = false;
    size_t keptAtClose_ = 0;  // values the worker kept in keepFile_ as it stopped
    bool failureSaid_ = false;
    std::vector<Batched> batch_;
};

}  // namespace rt
