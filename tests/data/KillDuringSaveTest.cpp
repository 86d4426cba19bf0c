// A game killed (SIGKILL) at any moment loses nothing it had written, and leaves files that
// open cleanly.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "DataTestFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/services/NullGameService.h"

namespace {

constexpr int Repetitions = 20;

// What the child tells through the pipe: about to write a balance, or done writing it.
struct Report {
    char tag;  // 'B' before AddCoin, 'W' after it returned
    int32_t balance;
};

void WriteReport(int fd, char tag, int32_t balance) {
    char bytes[5];
    bytes[0] = tag;
    std::memcpy(bytes + 1, &balance, sizeof balance);
    // 5 bytes: one atomic pipe write.
    if (write(fd, bytes, sizeof bytes) != static_cast<ssize_t>(sizeof bytes)) _exit(3);
}

[[noreturn]] void RunChild(int fd, const std::string& dataDir, const std::string& cloudDir) {
    rt::Log::SetMinimumLevel(rt::LogLevel::Error);
    rt::LocalCloudKeyValueStore childCloud(cloudDir);
    childCloud.Open();
    KZDataManager data(dataDir, childCloud, rt::NullGameService::Shared());
    data.Create();
    for (int i = 0; i < 100000; ++i) {
        WriteReport(fd, 'B', data.GetCurrCoin() + 1);
        data.AddCoin(1);
        WriteReport(fd, 'W', data.GetCurrCoin());
    }
    _exit(0);
}

std::string IntegrityOf(const std::string& path) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        sqlite3_finalize(check);
    }
    sqlite3_close(db);
    return result;
}

using KillDuringSaveTest = DataTestFixture;

TEST_F(KillDuringSaveTest, StoredBalanceIsTheLastOneReportedWritten) {
    rt::Random::Seed(20240607);
    int32_t stored = 0;
    for (int repetition = 0; repetition < Repetitions; ++repetition) {
        SCOPED_TRACE("repetition " + std::to_string(repetition));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // No thread of this process may hold a lock at the fork (the child could wait on it for
        // ever): the cloud store's worker stops while the child runs.
        cloud->Close();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunChild(fds[1], dataDir.Path(), cloudDir.Path());
        }
        close(fds[1]);

        // Kill after a random number of reports (0: possibly before the first write, while the
        // child is still opening its files), at a random instant after it. Up to 200 coins: the
        // stores' background checkpoints (every 64 commits) are under way at some kills.
        const int killAfter = rt::Random::Range(0, 400);
        const auto delay = std::chrono::microseconds(rt::Random::Range(0, 3000));
        int32_t lastWritten = stored;
        bool inFlight = false;
        int32_t inFlightBalance = 0;
        int reports = 0;
        bool killed = false;
        auto handle = [&](const char* bytes) {
            Report report{bytes[0], 0};
            std::memcpy(&report.balance, bytes + 1, sizeof report.balance);
            if (report.tag == 'B') {
                inFlight = true;
                inFlightBalance = report.balance;
            } else {
                inFlight = false;
                lastWritten = report.balance;
            }
        };
        char bytes[5];
        size_t have = 0;
        if (killAfter == 0) {
            std::this_thread::sleep_for(delay);
            kill(child, SIGKILL);
            killed = true;
        }
        while (true) {
            const ssize_t n = read(fds[0], bytes + have, sizeof bytes - have);
            if (n <= 0) break;
            have += static_cast<size_t>(n);
            if (have < sizeof bytes) continue;
            have = 0;
            handle(bytes);
            if (!killed && ++reports >= killAfter) {
                std::this_thread::sleep_for(delay);
                kill(child, SIGKILL);
                killed = true;
            }
        }
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended on its own";

        EXPECT_EQ(IntegrityOf(dataDir.File("SaveData.es3")), "ok");
        EXPECT_EQ(IntegrityOf(dataDir.File("Preferences.db")), "ok");
        rt::LogCapture log;
        cloud->Open();
        stored = Launch().GetCurrCoin();
        data.reset();
        EXPECT_EQ(log.Count(rt::LogLevel::Error), 0);
        // A write under way when the kill came is either wholly there or not at all.
        if (inFlight && stored == inFlightBalance) continue;
        EXPECT_EQ(stored, lastWritten) << "reports: " << reports << ", in flight: " << inFlight;
    }
    EXPECT_GT(stored, 0);
    for (const auto& entry : std::filesystem::directory_iterator(dataDir.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
}

}  // namespace
