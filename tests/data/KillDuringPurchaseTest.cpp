// A game killed right after any one commit of a purchase or of a daily reward collection: after
// the next start, the coins and what they paid for are both there, or neither is.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "DataTestFixture.h"
#include "platform/core/Log.h"
#include "platform/services/NullGameService.h"
#include "platform/storage/SqliteDatabase.h"

namespace {

constexpr int StartingCoins = 500;
const int64_t RewardDate = rt::LocalClock::TicksFromLocalDate(2024, 11, 2, 9, 30, 0);

struct Change {
    const char* name;
    std::function<void(KZDataManager&)> make;
    int coinsAfter;
    // Whether the save file's half is there, and whether it is there whole.
    std::function<bool(KZDataManager&)> savedPart;
    std::function<bool(KZDataManager&)> savedPartWhole;
};

const Change Changes[] = {
    {"a purchase", [](KZDataManager& d) { d.BuyCharacter(KZCharacterType::Face, "Face00", 300); },
     StartingCoins - 300,
     [](KZDataManager& d) {
         return d.IsCharacterPurchased("Face00") || d.GetUnlockedCharacterCount(KZCharacterType::Face) != 0;
     },
     [](KZDataManager& d) {
         return d.IsCharacterPurchased("Face00") && d.GetUnlockedCharacterCount(KZCharacterType::Face) == 1;
     }},
    {"a reward collection",
     [](KZDataManager& d) { d.CollectDailyReward("dailyRewardDate_2", RewardDate, 300); },
     StartingCoins + 300,
     [](KZDataManager& d) { return d.GetDailyRewardStartDate("dailyRewardDate_2") != 0; },
     [](KZDataManager& d) { return d.GetDailyRewardStartDate("dailyRewardDate_2") == RewardDate; }},
};

// Runs the change in a child that ends right after its `commits`-th commit. Returns the child's
// exit code.
int RunKilledAfter(const Change& change, int commits, const std::string& dataDir,
                   const std::string& cloudDir) {
    const pid_t child = ::fork();
    if (child == 0) {
        rt::Log::SetMinimumLevel(rt::LogLevel::Error);
        rt::LocalCloudKeyValueStore cloud(cloudDir);
        cloud.Open();
        KZDataManager data(dataDir, cloud, rt::NullGameService::Shared());
        data.Create();
        data.SetCoin(StartingCoins);
        rt::SqliteDatabase::ExitAfterCommits(commits);
        change.make(data);
        rt::SqliteDatabase::ExitAfterCommits(0);
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST(KillDuringPurchase, EveryCommitBoundaryLeavesBothHalvesOrNeither) {
    LoadTestSettings();
    for (const Change& change : Changes) {
        int kills = 0, completed = 0;
        for (int commits = 1; commits < 40; ++commits) {
            SCOPED_TRACE(std::string(change.name) + ", killed after commit " + std::to_string(commits));
            TempDirectory dataDir, cloudDir;
            const int code = RunKilledAfter(change, commits, dataDir.Path(), cloudDir.Path());
            ASSERT_TRUE(code == 0 || code == rt::SqliteDatabase::KilledExitCode) << "exit code " << code;

            rt::LocalCloudKeyValueStore cloud(cloudDir.Path());
            cloud.Open();
            rt::LogCapture log;
            KZDataManager data(dataDir.Path(), cloud, rt::NullGameService::Shared());
            data.Create();
            EXPECT_EQ(log.Count(rt::LogLevel::Error), 0);
            const int coins = data.GetCurrCoin();
            if (coins == StartingCoins) {
                EXPECT_FALSE(change.savedPart(data)) << "paid for without the coins taken";
            } else {
                EXPECT_EQ(coins, change.coinsAfter);
                EXPECT_TRUE(change.savedPartWhole(data)) << "coins taken without what they paid for";
                ++completed;
            }
            // Once more: what the start completed stays.
            data.Save();
            if (code == 0) break;
            ++kills;
        }
        // Kills before the first write and after the last one, and some in between.
        EXPECT_GE(kills, 3) << change.name;
        EXPECT_GE(completed, 2) << change.name;
    }
    rt::Settings::Current().Clear();
}

}  // namespace
