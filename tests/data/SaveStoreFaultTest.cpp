// What players lost to the disk and to damaged files, and must not lose again: a value sealed
// with another key, a file one byte short, a full disk, a read-only folder, a link in place of a
// save, counters at their limit.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <thread>

#include "DataTestFixture.h"
#include "data/SaveDataPrinter.h"
#include "platform/core/Log.h"
#include "platform/services/EmbeddedLocalNotificationService.h"
#include "platform/services/GameServiceStore.h"
#include "support/FailingWritesVfs.h"
#include "support/SmallFileSystem.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* OtherObscuredStoreKey = "HyAdHBsaGRgXFhUUExIREA8ODQwLCgkIBwYFBAMCAQA=";

int CountFaultLines(const rt::LogCapture& log, rt::LogLevel level, const std::string& fragment) {
    int count = 0;
    for (const auto& line : log.Lines())
        count += line.level == level && line.text.find(fragment) != std::string::npos ? 1 : 0;
    return count;
}

using SaveStoreFaultTest = DataTestFixture;

// Another valid key, or one flipped byte: the coins on disk must survive the session.
TEST_F(SaveStoreFaultTest, ASealedValueThatDoesNotOpenIsNeverOverwritten) {
    Launch().AddCoin(88);
    data.reset();
    const std::string preferences = dataDir.File(rt::PreferenceStore::FileName);
    {
        rt::LogCapture log;
        rt::Settings::Current().LoadText(
            std::string(R"({"obscuredStoreKey": ")") + OtherObscuredStoreKey + "\"}", "other settings");
        KZDataManager& d = Launch();
        EXPECT_EQ(d.GetCurrCoin(), 0);
        for (int i = 0; i < 5; ++i)
            d.AddCoin(1);
        d.Save();
        EXPECT_EQ(d.GetCurrCoin(), 5);
        EXPECT_EQ(d.ObscuredStore().GetInt("coin", -1), 5);
        // One error, naming the file and the key.
        EXPECT_EQ(CountFaultLines(log, rt::LogLevel::Error, "key \"coin\" cannot be opened"), 1);
        EXPECT_TRUE(log.Contains(rt::LogLevel::Error, preferences));
    }
    LoadTestSettings();
    EXPECT_EQ(Launch().GetCurrCoin(), 88);

    // One flipped byte of the sealed value: it stays as it is on disk, flipped.
    std::array<uint8_t, rt::ObscuredPreferenceStore::SealedBytes> sealed{};
    ASSERT_EQ(data->PreferenceStoreFile().ReadSealed("coin", sealed), static_cast<int>(sealed.size()));
    sealed[10] ^= 0x40;
    data->PreferenceStoreFile().WriteSealed("coin", sealed);
    KZDataManager& d = Launch();
    EXPECT_EQ(d.GetCurrCoin(), 0);
    d.AddCoin(3);
    d.Save();
    std::array<uint8_t, rt::ObscuredPreferenceStore::SealedBytes> after{};
    d.PreferenceStoreFile().ReadSealed("coin", after);
    EXPECT_EQ(after, sealed);
}

struct ShortFileCase {
    const char* name;
    const char* file;
};

class ShortFileTest : public DataTestFixture, public ::testing::WithParamInterface<ShortFileCase> {};

// A file one byte short fails the integrity check, but every row in it still reads.
TEST_P(ShortFileTest, EveryRowThatStillReadsIsKept) {
    KZDataManager& first = Launch();
    first.AddCoin(88);
    first.SetBestScore(349);
    first.SetPlayCountAllTime(10);
    first.SetUserLevel(4);
    first.PreferenceStoreFile().SetString("daily_c_to", "3,0");
    data.reset();
    const std::string path = dataDir.File(GetParam().file);
    const auto size = fs::file_size(path);
    ASSERT_GT(size, 4096u);
    fs::resize_file(path, size - 1);

    rt::LogCapture log;
    KZDataManager& d = Launch();
    EXPECT_EQ(d.GetBestScore(), 349);
    EXPECT_EQ(d.GetPlayCountAllTime(), 10);
    EXPECT_EQ(d.GetUserLevel(), 4);
    EXPECT_EQ(d.GetCurrCoin(), 88);
    EXPECT_EQ(d.PreferenceStoreFile().GetString("daily_c_to"), "3,0");
    // One line: the file, where it went, and how many of its entries were kept.
    ASSERT_EQ(CountFaultLines(log, rt::LogLevel::Error, path), 1);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, " of its entries still read and were kept"));
    EXPECT_FALSE(log.Contains(" 0 of its entries"));
    // The fresh file is whole: the next launch reads it without a word.
    rt::LogCapture again;
    EXPECT_EQ(Launch().GetBestScore(), 349);
    EXPECT_EQ(again.Count(rt::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(BothLocalStores, ShortFileTest,
                         ::testing::Values(ShortFileCase{"SaveFile", "SaveData.es3"},
                                           ShortFileCase{"Preferences", "Preferences.db"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Rows whose value does not pass its type check are not carried over.
TEST_F(SaveStoreFaultTest, SalvageLeavesOutValuesThatDoNotReadAsTheirType) {
    Launch().SetBestScore(349);
    data->SaveFileStore().SetLong("userLv", 5'000'000'000LL);  // "int" expected
    data.reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(SaveFilePath().c_str(), &db), SQLITE_OK);
    // Tagged "int" but out of range for one, a bool of 7: both as a hand edit would leave them.
    sqlite3_exec(
        db,
        "UPDATE entries SET type='int' WHERE key='userLv'; INSERT INTO entries VALUES('bgmMute','bool',7); "
        "CREATE VIEW sneaky AS SELECT 1",
        nullptr, nullptr, nullptr);
    sqlite3_close(db);
    rt::LogCapture log;
    KZDataManager& d = Launch();
    EXPECT_EQ(d.GetBestScore(), 349);
    EXPECT_FALSE(d.SaveFileStore().HasKey("userLv"));
    EXPECT_FALSE(d.SaveFileStore().HasKey("bgmMute"));
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "unexpected view"));
}

// The journal is copied into its file in the background as play goes on: it stays small though
// no one calls Save(), and all it held is there at the next launch.
TEST_F(SaveStoreFaultTest, TheJournalStaysSmallWhileCoinsComeIn) {
    KZDataManager& d = Launch();
    std::uintmax_t largest = 0;
    for (int i = 0; i < 400; ++i) {
        d.AddCoin(1);
        // Coins come a few a second in play: the background checkpoint has time to catch up.
        if (i % 20 == 19) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            largest = std::max(largest, fs::file_size(dataDir.File("SaveData.es3-wal")));
        }
    }
    // A checkpoint every 64 pages: far from the 400 pages of 400 commits.
    EXPECT_LT(largest, 200u * 4096u);
    EXPECT_EQ(Launch().GetCurrCoin(), 400);
}

// A link in place of the save must not lead a write out of the data folder.
TEST_F(SaveStoreFaultTest, ADanglingLinkInPlaceOfTheSaveIsRefused) {
    TempDirectory elsewhere;
    const std::string outside = elsewhere.File("stolen.db");
    fs::create_symlink(outside, SaveFilePath());
    rt::LogCapture log;
    KZDataManager& d = Launch();
    d.SetBestScore(12);
    EXPECT_EQ(d.GetBestScore(), 12);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "symbolic link"));
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, SaveFilePath()));
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_FALSE(fs::exists(outside + "-wal"));
    EXPECT_TRUE(fs::is_symlink(SaveFilePath()));
}

// Counters stop at their limit rather than wrap; a forged balance below 0 is refused.
TEST_F(SaveStoreFaultTest, CountersStopAtTheirLimitAndANegativeBalanceIsRefused) {
    KZDataManager& d = Launch();
    d.SetPlayCountAllTime(std::numeric_limits<int32_t>::max());
    d.SetBestScore(std::numeric_limits<int64_t>::max());
    d.SetRequestLureRate(std::numeric_limits<int32_t>::max());
    d.AddRequestLureRatePlayCount(5);
    d.ObscuredStore().SetInt("coin", -500);
    data.reset();

    rt::LogCapture log;
    KZDataManager& again = Launch();
    EXPECT_EQ(again.GetCurrCoin(), 0);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "negative balance (-500)"));
    again.StartPlayBeginState();
    EXPECT_EQ(again.GetPlayCountAllTime(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(again.GetLastRequestLureRatePlayCountAllTime(), std::numeric_limits<int32_t>::max());
    again.AddCurrentScore(3);
    again.StartPlayDeadBeginState();
    EXPECT_EQ(again.GetUserLevel(), KZDataManager::MaxUserLevel);
    again.SetCoin(-3);
    again.AddCoin(-10);
    EXPECT_EQ(again.GetCurrCoin(), 0);
    EXPECT_EQ(Launch().GetPlayCountAllTime(), std::numeric_limits<int32_t>::max());
}

// The same fault as a disk full at start (below), where no small disk can be mounted: the file
// layer refuses writes and the journal's index at start, then takes them again.
TEST_F(SaveStoreFaultTest, AStoreNotWritableAtStartSavesEverythingOnceWritesGoThrough) {
    KZDataManager& first = Launch();
    first.AddCoin(88);
    first.SetBestScore(349);
    data.reset();

    rt::test::FailingWritesVfs files;
    ASSERT_TRUE(files.IsRegistered());
    files.SetFailing(true);
    rt::LogCapture log;
    KZDataManager& d = Launch();
    EXPECT_TRUE(d.SaveFileStore().Database().IsReadOnly());
    EXPECT_EQ(d.GetCurrCoin(), 88);
    d.SetBestScore(400);
    d.StartPlayBeginState();
    d.Save();
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 1);

    files.SetFailing(false);
    d.AddCoin(5);
    d.Save();
    EXPECT_FALSE(d.SaveFileStore().Database().IsReadOnly());
    EXPECT_TRUE(log.Contains(rt::LogLevel::Info, "can be written again"));
    data.reset();  // every store closed before the file layer goes

    KZDataManager& again = Launch();
    EXPECT_EQ(again.GetBestScore(), 400);
    EXPECT_EQ(again.GetCurrCoin(), 93);
    EXPECT_EQ(again.GetPlayCountAllTime(), 1);
    data.reset();
}

// The data folder on a real small disk, the cloud beside it on the ordinary one.
class SmallDiskTest : public DataTestFixture {
protected:
    void SetUp() override {
        DataTestFixture::SetUp();
        if (!disk.IsMounted()) GTEST_SKIP() << disk.WhyNot();
    }
    void TearDown() override {
        data.reset();
        disk.SetReadOnly(false);
        DataTestFixture::TearDown();
    }
    KZDataManager& LaunchOnDisk() {
        data.reset();
        data = std::make_unique<KZDataManager>(disk.File("data"), *cloud, gameService, link, clock);
        data->Create();
        return *data;
    }

    rt::test::SmallFileSystem disk{200};
};

// A full disk: the values stay in memory, one warning says so, and they reach the disk with the
// first write after space returns.
TEST_F(SmallDiskTest, WritesRefusedByAFullDiskReachItWhenSpaceReturns) {
    KZDataManager& d = LaunchOnDisk();
    for (int i = 0; i < 300; ++i)
        d.AddCoin(1);  // the journal stays small: three files and their journals fit in 200 KB
    d.Save();
    EXPECT_LT(fs::file_size(disk.File("data/SaveData.es3-wal")), 128u * 1024u);

    rt::LogCapture log;
    disk.Fill();
    // New keys need new pages, which a full disk cannot give.
    for (int i = 0; i < 40; ++i) {
        d.SetLocalNotificationId("notiLocalId_" + std::to_string(i), std::string(300, 'x'));
        d.PreferenceStoreFile().SetString("daily_c_st" + std::to_string(i), std::string(300, 'y'));
        d.StartPlayBeginState();
        d.AddCoin(1);
    }
    d.SetBestScore(519);
    EXPECT_EQ(d.GetLocalNotificationId("notiLocalId_39"), std::string(300, 'x'));
    EXPECT_EQ(d.PreferenceStoreFile().GetString("daily_c_st39"), std::string(300, 'y'));
    EXPECT_EQ(CountFaultLines(log, rt::LogLevel::Warning, "SaveData.es3"), 1);
    EXPECT_EQ(CountFaultLines(log, rt::LogLevel::Warning, "Preferences.db"), 1);
    EXPECT_LE(log.Count(rt::LogLevel::Error), 2) << "not one line a write";

    disk.Free();
    d.AddCoin(1);
    d.SetUserLevel(3);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Info, "saved again"));
    data.reset();

    KZDataManager& again = LaunchOnDisk();
    EXPECT_EQ(again.GetPlayCountAllTime(), 40);
    EXPECT_EQ(again.GetBestScore(), 519);
    EXPECT_EQ(again.GetCurrCoin(), 341);
    EXPECT_EQ(again.GetUserLevel(), 3);
    EXPECT_EQ(again.GetLocalNotificationId("notiLocalId_39"), std::string(300, 'x'));
    EXPECT_EQ(again.PreferenceStoreFile().GetString("daily_c_st39"), std::string(300, 'y'));
}

// A read-only folder shows the player's values, plays on in memory, and prints.
TEST_F(SmallDiskTest, AReadOnlyFolderShowsTheRealValuesAndPlaysInMemory) {
    KZDataManager& first = LaunchOnDisk();
    first.AddCoin(88);
    first.SetBestScore(349);
    first.SetPlayCountAllTime(10);
    data.reset();
    ASSERT_TRUE(disk.SetReadOnly(true));

    rt::LogCapture log;
    KZDataManager& d = LaunchOnDisk();
    EXPECT_EQ(d.GetCurrCoin(), 88);
    EXPECT_EQ(d.GetBestScore(), 349);
    EXPECT_EQ(d.GetPlayCountAllTime(), 10);
    d.StartPlayBeginState();
    d.AddCoin(2);
    d.SetUserLevel(6);
    d.Save();
    EXPECT_EQ(d.GetPlayCountAllTime(), 11);
    EXPECT_EQ(d.GetUserLevel(), 6);
    EXPECT_EQ(d.GetCurrCoin(), 90);
    // Said once, naming the folder and both files, not once a write.
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 1);
    EXPECT_EQ(log.Count(rt::LogLevel::Warning), 0);
    EXPECT_EQ(CountFaultLines(log, rt::LogLevel::Error, "SaveData.es3"), 1);
    EXPECT_EQ(CountFaultLines(log, rt::LogLevel::Error, "Preferences.db"), 1);
    EXPECT_TRUE(
        log.Contains(rt::LogLevel::Error, "data folder \"" + disk.File("data") + "\" cannot be written"));
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "kept in memory only"));
    data.reset();

    std::ostringstream printed;
    EXPECT_EQ(PrintSaveData(disk.File("data"), printed), 0) << printed.str();
    const nlohmann::json all = nlohmann::json::parse(printed.str());
    EXPECT_EQ(all["SaveData.es3"]["bestScore"], 349);
    EXPECT_EQ(all["Preferences.db (obscured)"]["coin"], 88);
}

// The reminders of a read-only folder: nothing is scheduled, delivered or cleared, and nothing
// beyond the save data's one line is said (no "readonly database" errors, none a frame).
TEST_F(SmallDiskTest, AReadOnlyFolderSaysNothingMoreAboutItsReminders) {
    const int64_t now = clock.NowTicks();
    fs::create_directories(disk.File("data"));
    {
        rt::EmbeddedLocalNotificationService writable(disk.File("data"), nullptr);
        EXPECT_FALSE(writable.Schedule(now - 10, "Ready", "A reward waits").empty());
        writable.Update(now - 20);
    }
    ASSERT_TRUE(disk.SetReadOnly(true));
    rt::LogCapture log;
    rt::EmbeddedLocalNotificationService reminders(disk.File("data"), nullptr);
    EXPECT_TRUE(reminders.Schedule(now + 100, "Later", "Another").empty());
    for (int frame = 0; frame < 3; ++frame)
        reminders.Update(now + frame);
    reminders.ClearDelivered();
    reminders.Cancel("1");
    EXPECT_EQ(reminders.ScheduledCount(), 1);
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 0);
    EXPECT_FALSE(log.Contains("readonly"));
}

// A disk already full at start has no room for the journal's index: the values are read as they
// are, the session plays in memory, and once space returns the next save writes all of it.
TEST_F(SmallDiskTest, AFullDiskAtStartShowsTheRealValuesAndSavesThemWhenSpaceReturns) {
    KZDataManager& first = LaunchOnDisk();
    first.AddCoin(88);
    first.SetBestScore(349);
    data.reset();
    disk.Fill();

    rt::LogCapture log;
    KZDataManager& d = LaunchOnDisk();
    EXPECT_EQ(d.GetCurrCoin(), 88);
    EXPECT_EQ(d.GetBestScore(), 349);
    d.SetBestScore(400);
    d.StartPlayBeginState();
    d.Save();  // still full: nothing more is said
    EXPECT_EQ(d.GetBestScore(), 400);
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "cannot be written"));

    disk.Free();
    d.AddCoin(5);
    d.Save();
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Info, "can be written again"));
    // On the disk while the game still runs, not only once it quits.
    std::ostringstream printed;
    ASSERT_EQ(PrintSaveData(disk.File("data"), printed), 0) << printed.str();
    const nlohmann::json all = nlohmann::json::parse(printed.str());
    EXPECT_EQ(all["SaveData.es3"]["bestScore"], 400);
    EXPECT_EQ(all["SaveData.es3"]["playCountAllTime"], 1);
    EXPECT_EQ(all["Preferences.db (obscured)"]["coin"], 93);

    d.SetUserLevel(4);
    KZDataManager& again = LaunchOnDisk();
    EXPECT_EQ(again.GetBestScore(), 400);
    EXPECT_EQ(again.GetCurrCoin(), 93);
    EXPECT_EQ(again.GetPlayCountAllTime(), 1);
    EXPECT_EQ(again.GetUserLevel(), 4);
}

}  // namespace

namespace {

// A fresh data folder on a disk already full: no store's file can be made, so each plays in
// memory; once space returns, the next save makes the files and writes everything into them.
TEST_F(SmallDiskTest, AFreshFolderOnAFullDiskIsSavedOnceSpaceReturns) {
    disk.Fill();
    rt::LogCapture log;
    KZDataManager& d = LaunchOnDisk();
    ASSERT_TRUE(d.SaveFileStore().Database().AwaitsCreation());
    ASSERT_TRUE(d.PreferenceStoreFile().Database().AwaitsCreation());
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "saved into a new file as soon as the disk takes it"));
    d.AddCoin(88);
    d.SetBestScore(349);
    d.StartPlayBeginState();
    d.Save();  // still full
    EXPECT_EQ(d.GetCurrCoin(), 88);
    EXPECT_TRUE(d.SaveFileStore().Database().AwaitsCreation());
    const int errors = log.Count(rt::LogLevel::Error);

    disk.Free();
    d.AddCoin(5);
    d.StartPlayBeginState();
    d.Save();
    EXPECT_FALSE(d.SaveFileStore().Database().AwaitsCreation());
    EXPECT_FALSE(d.PreferenceStoreFile().Database().AwaitsCreation());
    EXPECT_EQ(log.Count(rt::LogLevel::Error), errors) << "the retries while full say nothing more";
    EXPECT_TRUE(log.Contains(rt::LogLevel::Info, "the values kept in memory are saved in it"));
    // On the disk while the game still runs.
    std::ostringstream printed;
    ASSERT_EQ(PrintSaveData(disk.File("data"), printed), 0) << printed.str();
    const nlohmann::json all = nlohmann::json::parse(printed.str());
    EXPECT_EQ(all["SaveData.es3"]["bestScore"], 349);
    EXPECT_EQ(all["SaveData.es3"]["playCountAllTime"], 2);
    EXPECT_EQ(all["Preferences.db (obscured)"]["coin"], 93);

    // Writes after the switch go to the file as usual.
    d.SetUserLevel(4);
    KZDataManager& again = LaunchOnDisk();
    EXPECT_EQ(again.GetBestScore(), 349);
    EXPECT_EQ(again.GetCurrCoin(), 93);
    EXPECT_EQ(again.GetPlayCountAllTime(), 2);
    EXPECT_EQ(again.GetUserLevel(), 4);
}

// Space that returns only as the game quits: closing makes the files at the last moment.
TEST_F(SmallDiskTest, AFreshFolderOnAFullDiskIsSavedAtCloseWhenSpaceReturnsLate) {
    disk.Fill();
    KZDataManager& d = LaunchOnDisk();
    d.AddCoin(40);
    d.SetBestScore(120);
    disk.Free();
    data.reset();
    KZDataManager& again = LaunchOnDisk();
    EXPECT_EQ(again.GetCurrCoin(), 40);
    EXPECT_EQ(again.GetBestScore(), 120);
}

// The other stores made at start, each on a fresh folder of a full disk: the reminders and the
// leaderboards of the session reach their files once there is room.
TEST_F(SmallDiskTest, RemindersAndScoresOfAFreshFolderOnAFullDiskAreSavedOnceSpaceReturns) {
    const int64_t now = clock.NowTicks();
    fs::create_directories(disk.File("data"));
    disk.Fill();
    {
        rt::LogCapture log;
        rt::EmbeddedLocalNotificationService reminders(disk.File("data"), nullptr);
        EXPECT_FALSE(reminders.Schedule(now + 100, "Ready", "A reward waits").empty());
        rt::GameServiceStore scores(disk.File("shared"));
        scores.Open();
        EXPECT_TRUE(scores.ReportScore("endless", "p1", 570, 3, now));
        EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "Notifications.db"));
        EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "GameService.db"));
        disk.Free();
    }
    rt::EmbeddedLocalNotificationService reminders(disk.File("data"), nullptr);
    EXPECT_EQ(reminders.ScheduledCount(), 1);
    rt::GameServiceStore scores(disk.File("shared"));
    scores.Open();
    std::vector<rt::GameServiceScore> top;
    std::optional<rt::GameServiceScore> own;
    ASSERT_TRUE(scores.LoadScores("endless", rt::GameServiceStore::AllTimeScope, 10, "p1", top, own));
    ASSERT_TRUE(own.has_value());
    EXPECT_EQ(own->value, 570);
}

}  // namespace
