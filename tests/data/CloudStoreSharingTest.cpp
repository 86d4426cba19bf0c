// The local cloud shared by several profiles, each in its own process: who starts first does not
// matter, a busy file never holds up the game's thread, nothing waiting is dropped at quit,
// another profile's changes are reported (while running and at the next start), and two
// profiles writing at once lose nothing.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "TempDirectory.h"
#include "platform/core/Log.h"
#include "platform/services/LocalCloudKeyValueStore.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

int ExitCodeOf(pid_t child) {
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Polls the store's report as the game does once a frame, for up to `seconds`.
bool WaitForChange(rt::LocalCloudKeyValueStore& store, rt::CloudChange& change, double seconds) {
    const auto start = Clock::now();
    while (SecondsSince(start) < seconds) {
        if (store.TakeChange(change)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// Two profiles started together on a folder that does not exist yet used to leave one with a
// store "kept in memory only" (both tried to make the file).
TEST(CloudStoreSharingTest, ProfilesStartedTogetherOnAFreshFolderAllGetAWritableStore) {
    TempDirectory root;
    const std::string cloudDir = root.Path() + "/fresh/cloud";
    constexpr int Profiles = 8;
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < Profiles; ++i) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(go[1]);
            char byte;
            if (read(go[0], &byte, 1) != 0) _exit(9);  // all start when the pipe closes
            rt::LogCapture log;
            rt::LocalCloudKeyValueStore store(cloudDir, "profile-" + std::to_string(i));
            const auto outcome = store.Open();
            if (outcome != rt::SqliteDatabase::OpenOutcome::Created &&
                outcome != rt::SqliteDatabase::OpenOutcome::Opened)
                _exit(2);
            store.SetLong("key-" + std::to_string(i), 100 + i);
            if (!store.WaitForWrites(10.0)) _exit(3);
            store.Close();
            for (const auto& line : log.Lines())
                if (line.level == rt::LogLevel::Error)
                    std::fprintf(stderr, "profile %d: %s\n", i, line.text.c_str());
            _exit(log.Count(rt::LogLevel::Error) == 0 ? 0 : 4);
        }
        children.push_back(child);
    }
    close(go[0]);
    close(go[1]);
    for (pid_t child : children)
        EXPECT_EQ(ExitCodeOf(child), 0) << "2: not writable, 3: writes not done, 4: an error line";
    rt::LocalCloudKeyValueStore store(cloudDir, "reader");
    store.Open();
    for (int i = 0; i < Profiles; ++i)
        EXPECT_EQ(store.GetLong("key-" + std::to_string(i)), 100 + i);
}

// Another process holds the file's write lock for a second and a half.
TEST(CloudStoreSharingTest, ABusyFileNeverHoldsUpTheGameAndItsWritesLandAfterwards) {
    TempDirectory dir;
    {
        rt::LocalCloudKeyValueStore first(dir.Path(), "first");
        first.Open();
        first.SetLong("coin", 1);
    }
    int locked[2];
    ASSERT_EQ(pipe(locked), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        sqlite3* db = nullptr;
        if (sqlite3_open(dir.File(rt::LocalCloudKeyValueStore::FileName).c_str(), &db) != SQLITE_OK) _exit(2);
        if (sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) _exit(3);
        if (write(locked[1], "L", 1) != 1) _exit(4);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        _exit(0);
    }
    close(locked[1]);
    char byte = 0;
    ASSERT_EQ(read(locked[0], &byte, 1), 1);
    close(locked[0]);

    rt::LogCapture log;
    rt::LocalCloudKeyValueStore store(dir.Path(), "game");
    store.Open();
    const auto start = Clock::now();
    for (int coin = 2; coin <= 40; ++coin) {
        const auto before = Clock::now();
        store.SetLong("coin", coin);
        store.SetBool("Face03", coin % 2 == 0);
        EXPECT_LT(SecondsSince(before), 0.05) << "a write waited for the file";
    }
    EXPECT_EQ(store.GetLong("coin"), 40) << "the session reads its own writes at once";
    // The game quits while the file is still held: what waits is written before it closes.
    store.Close();
    EXPECT_GT(SecondsSince(start), 1.0) << "the lock was held that long";
    EXPECT_GT(store.RetriedBatches(), 0);
    EXPECT_EQ(ExitCodeOf(holder), 0);
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(rt::LogLevel::Warning), 0) << "a busy file is ordinary";

    rt::LocalCloudKeyValueStore again(dir.Path(), "game");
    again.Open();
    EXPECT_EQ(again.GetLong("coin"), 40);
    EXPECT_TRUE(again.GetBool("Face03"));
}

TEST(CloudStoreSharingTest, AnotherProfilesChangesAreReportedWhileRunningAndAtTheNextStart) {
    TempDirectory dir;
    // Device B, in its own process (made before this one has threads), waits for A's first write,
    // starts on a cloud that already holds data, then buys a face.
    int pipeFds[2], go[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    ASSERT_EQ(pipe(go), 0);
    const pid_t b = fork();
    ASSERT_GE(b, 0);
    if (b == 0) {
        close(pipeFds[0]);
        close(go[1]);
        char byte;
        if (read(go[0], &byte, 1) != 1) _exit(5);
        rt::LocalCloudKeyValueStore store(dir.Path(), "device-b");
        store.Open();
        rt::CloudChange first;
        if (!store.TakeChange(first) || first.reason != rt::CloudChangeReason::InitialSync ||
            first.keys != std::vector<std::string>{"coin"})
            _exit(2);
        store.SetBool("Face03", true);
        store.SetLong("unlockedFaceCount", 1);
        if (!store.WaitForWrites(5.0)) _exit(3);
        const auto written = Clock::now().time_since_epoch().count();
        if (write(pipeFds[1], &written, sizeof written) != sizeof written) _exit(4);
        store.Close();
        _exit(0);
    }
    close(pipeFds[1]);
    close(go[0]);
    rt::LocalCloudKeyValueStore a(dir.Path(), "device-a");
    a.Open();
    rt::CloudChange change;
    EXPECT_FALSE(a.TakeChange(change)) << "an empty cloud has nothing to report";
    a.SetLong("coin", 10);
    ASSERT_TRUE(a.WaitForWrites(5.0));
    ASSERT_EQ(write(go[1], "G", 1), 1);
    close(go[1]);
    Clock::rep writtenAt = 0;
    ASSERT_EQ(read(pipeFds[0], &writtenAt, sizeof writtenAt), static_cast<ssize_t>(sizeof writtenAt));
    close(pipeFds[0]);
    ASSERT_TRUE(WaitForChange(a, change, 2.0)) << "told within two seconds";
    const double latency =
        std::chrono::duration<double>(Clock::now().time_since_epoch() - Clock::duration(writtenAt)).count();
    EXPECT_LT(latency, 2.0);
    EXPECT_EQ(change.reason, rt::CloudChangeReason::ServerChange);
    EXPECT_EQ(change.keys, (std::vector<std::string>{"Face03", "unlockedFaceCount"}));
    EXPECT_TRUE(a.GetBool("Face03")) << "the new values read at once";
    EXPECT_EQ(a.GetLong("unlockedFaceCount"), 1);
    EXPECT_EQ(ExitCodeOf(b), 0);
    EXPECT_FALSE(a.TakeChange(change)) << "one report for one change";
    a.Close();

    // Not handled before quitting: reported again at the next start; handled: never again.
    a.Open();
    ASSERT_TRUE(a.TakeChange(change));
    EXPECT_EQ(change.reason, rt::CloudChangeReason::ServerChange);
    EXPECT_EQ(change.keys, (std::vector<std::string>{"Face03", "unlockedFaceCount"}));
    a.AcknowledgeChanges();
    a.Close();
    a.Open();
    EXPECT_FALSE(a.TakeChange(change));
}

// A version 1 file (no writers) keeps its values and reports them to a profile's first start.
TEST(CloudStoreSharingTest, AnOlderFileKeepsItsValues) {
    TempDirectory dir;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dir.File(rt::LocalCloudKeyValueStore::FileName).c_str(), &db), SQLITE_OK);
        ASSERT_EQ(
            sqlite3_exec(db,
                         "PRAGMA application_id=1381253964; PRAGMA user_version=1; PRAGMA journal_mode=WAL;"
                         "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value INTEGER "
                         "NOT NULL); INSERT INTO kv VALUES('bestScore', 'long', 594);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
    }
    rt::LogCapture log;
    rt::LocalCloudKeyValueStore store(dir.Path(), "device-a");
    EXPECT_EQ(store.Open(), rt::SqliteDatabase::OpenOutcome::Opened);
    EXPECT_EQ(store.GetLong("bestScore"), 594);
    rt::CloudChange change;
    ASSERT_TRUE(store.TakeChange(change));
    EXPECT_EQ(change.reason, rt::CloudChangeReason::InitialSync);
    EXPECT_EQ(change.keys, std::vector<std::string>{"bestScore"});
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 0);
}

// Two processes write the same keys and keys of their own as fast as they can. Every write a
// process made last must be there at the end: its own keys hold its last values, the shared
// ones the last value of one of the two. ROAD_TROT_CLOUD_STRESS_SECONDS sets how long (the
// suite runs a short version; 60 for the long one).
TEST(CloudStoreSharingTest, TwoProfilesWritingAtOnceLoseNothing) {
    double seconds = 1.5;
    if (const char* value = std::getenv("ROAD_TROT_CLOUD_STRESS_SECONDS")) seconds = std::atof(value);
    constexpr int SharedKeys = 4, OwnKeys = 4;
    TempDirectory dir;
    {
        rt::LocalCloudKeyValueStore store(dir.Path(), "setup");
        store.Open();
    }
    struct Result {
        int64_t writes = 0, reports = 0, errors = 0;
        int64_t lastShared[SharedKeys] = {}, lastOwn[OwnKeys] = {};
    };
    int fds[2][2];
    pid_t children[2];
    for (int p = 0; p < 2; ++p) {
        ASSERT_EQ(pipe(fds[p]), 0);
        children[p] = fork();
        ASSERT_GE(children[p], 0);
        if (children[p] == 0) {
            close(fds[p][0]);
            rt::LogCapture log;
            Result result;
            {
                rt::LocalCloudKeyValueStore store(dir.Path(), "profile-" + std::to_string(p));
                store.Open();
                rt::CloudChange change;
                const auto start = Clock::now();
                for (int64_t i = 1; SecondsSince(start) < seconds; ++i) {
                    // Values tell the writer and the order: p + 2 * i.
                    const int64_t value = p + 2 * i;
                    const int shared = static_cast<int>(i % SharedKeys), own = static_cast<int>(i % OwnKeys);
                    store.SetLong("shared-" + std::to_string(shared), value);
                    store.SetLong("own-" + std::to_string(p) + "-" + std::to_string(own), value);
                    result.lastShared[shared] = value;
                    result.lastOwn[own] = value;
                    result.writes += 2;
                    if (store.TakeChange(change)) ++result.reports;
                    if (i % 64 == 0) std::this_thread::sleep_for(std::chrono::microseconds(500));
                }
                if (!store.WaitForWrites(10.0)) ++result.errors;
            }
            result.errors += log.Count(rt::LogLevel::Error) + log.Count(rt::LogLevel::Warning);
            if (write(fds[p][1], &result, sizeof result) != sizeof result) _exit(3);
            _exit(0);
        }
        close(fds[p][1]);
    }
    Result results[2];
    for (int p = 0; p < 2; ++p) {
        ASSERT_EQ(read(fds[p][0], &results[p], sizeof(Result)), static_cast<ssize_t>(sizeof(Result)));
        close(fds[p][0]);
        EXPECT_EQ(ExitCodeOf(children[p]), 0);
        EXPECT_EQ(results[p].errors, 0) << "profile " << p;
        EXPECT_GT(results[p].writes, 100) << "profile " << p;
        EXPECT_GT(results[p].reports, 0) << "profile " << p << " heard of the other's writes";
    }
    rt::LocalCloudKeyValueStore store(dir.Path(), "reader");
    store.Open();
    for (int p = 0; p < 2; ++p)
        for (int k = 0; k < OwnKeys; ++k)
            EXPECT_EQ(store.GetLong("own-" + std::to_string(p) + "-" + std::to_string(k)),
                      results[p].lastOwn[k])
                << "profile " << p << " key " << k;
    for (int k = 0; k < SharedKeys; ++k) {
        const int64_t final = store.GetLong("shared-" + std::to_string(k));
        EXPECT_TRUE(final == results[0].lastShared[k] || final == results[1].lastShared[k])
            << "shared key " << k << " holds " << final;
    }
    std::printf("cloud stress: %.1f s, %lld and %lld writes, %lld and %lld reports\n", seconds,
                static_cast<long long>(results[0].writes), static_cast<long long>(results[1].writes),
                static_cast<long long>(results[0].reports), static_cast<long long>(results[1].reports));
}

}  // namespace
