// The game on a fresh data folder and cloud folder of a disk that is full when it starts and
// frees a few seconds into play: every store the game keeps holds the whole session at the end.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "data/TempDirectory.h"
#include "platform/core/ReadWholeFile.h"
#include "support/ShellCommand.h"
#include "support/SmallFileSystem.h"

namespace {

// The first row of `sql` in the SQLite file at `path`, as text ("" when there is none).
std::string GameBinaryFullDiskQuery(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &query, nullptr) == SQLITE_OK &&
            sqlite3_step(query) == SQLITE_ROW && sqlite3_column_text(query, 0) != nullptr)
            value = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return value;
}

TEST(GameBinaryFullDisk, AFreshFolderOnADiskFullAtStartKeepsTheWholeSessionOnceItFrees) {
    rt::test::SmallFileSystem disk{2048};
    if (!disk.IsMounted()) GTEST_SKIP() << disk.WhyNot();
    TempDirectory out;
    const std::string data = disk.File("data");
    const std::string cloud = disk.File("cloud");
    disk.Fill();
    // The disk frees 3 s in, while the game plays on: three bot runs first (on the full disk,
    // however fast the build plays them), two more once it has freed, then the game quits.
    const std::string freed = out.File("freed");
    std::thread freeing([&disk, freed] {
        std::this_thread::sleep_for(std::chrono::seconds(3));
        disk.Free();
        rt::test::RunShell("touch '" + freed + "'");
    });
    const rt::test::ShellOutcome run = rt::test::RunGameShell(
        "(echo 'bot 3 endless seed=7'; while [ ! -e '" + freed +
        "' ]; do sleep 0.1; done; echo 'bot 2 endless seed=8') | GAME --headless --drive --data-dir '" +
        data + "' --cloud-dir '" + cloud + "' 2>&1");
    freeing.join();
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("saved into a new file as soon as the disk takes it"), std::string::npos)
        << run.out;

    // The two bot commands' reports, from the driver's answers.
    size_t runs = 0;
    int64_t coins = 0, best = 0;
    size_t from = 0;
    for (size_t end; (end = run.out.find('\n', from)) != std::string::npos; from = end + 1) {
        const nlohmann::json answer = nlohmann::json::parse(run.out.substr(from, end - from), nullptr, false);
        if (answer.is_discarded() || !answer.is_object() || !answer.contains("report")) continue;
        ASSERT_EQ(answer["ok"], true) << run.out;
        for (const nlohmann::json& each : answer["report"]["runs"]) {
            ++runs;
            coins += each["coins"].get<int64_t>();
            best = std::max(best, each["score"].get<int64_t>());
        }
    }
    ASSERT_EQ(runs, 5u) << run.out;
    ASSERT_GT(best, 0);
    std::string text, why;

    const rt::test::ShellOutcome printed =
        rt::test::RunGameShell("GAME --print-save --data-dir '" + data + "' 2>/dev/null");
    ASSERT_EQ(printed.exitCode, 0) << printed.out;
    const nlohmann::json saved = nlohmann::json::parse(printed.out, nullptr, false);
    ASSERT_FALSE(saved.is_discarded()) << printed.out;
    EXPECT_EQ(saved["SaveData.es3"]["playCountAllTime"], 5);
    EXPECT_EQ(saved["SaveData.es3"]["bestScore"], best);
    EXPECT_EQ(saved["Preferences.db (obscured)"]["coin"], coins);

    // The cloud copy, the leaderboard under the profile's own player, and that player.
    const std::string cloudFile = cloud + "/CloudKeyValueStore.db";
    EXPECT_EQ(GameBinaryFullDiskQuery(cloudFile, "SELECT value FROM kv WHERE key = 'coin'"),
              std::to_string(coins));
    EXPECT_EQ(GameBinaryFullDiskQuery(cloudFile, "SELECT value FROM kv WHERE key = 'bestScore'"),
              std::to_string(best));
    ASSERT_TRUE(rt::ReadWholeFile(data + "/GameServicePlayer.json", 4096, text, why)) << why;
    const std::string player = nlohmann::json::parse(text)["playerId"];
    EXPECT_EQ(GameBinaryFullDiskQuery(
                  cloud + "/GameService.db",
                  "SELECT max(score) FROM scores WHERE scope = 0 AND player = '" + player + "'"),
              std::to_string(best));
}

}  // namespace
