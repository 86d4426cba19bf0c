// The cloud copy when its file will not take a write: the session still reads back what it
// wrote, and the file keeps what it held.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>

#include "TempDirectory.h"
#include "platform/core/Log.h"
#include "platform/core/ReadWholeFile.h"
#include "platform/services/LocalCloudKeyValueStore.h"
#include "support/SmallFileSystem.h"

namespace {

std::string CloudFileBytes(const std::string& path) {
    std::string bytes, why;
    EXPECT_TRUE(rt::ReadWholeFile(path, 1 << 20, bytes, why)) << why;
    return bytes;
}

// Marks the store file at `path` as written by a newer SQLite (the header's write and read
// versions), so this one can read it but not write it; Restore puts the header back.
class CloudFileOfANewerSqlite {
public:
    explicit CloudFileOfANewerSqlite(std::string path) : path_(std::move(path)) {
        std::fstream file(path_, std::ios::binary | std::ios::in | std::ios::out);
        file.seekg(18);
        file.read(versions_, 2);
        file.seekp(18);
        file.put(static_cast<char>(129));
        file.put(1);
    }
    void Restore() {
        std::fstream file(path_, std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(18);
        file.write(versions_, 2);
    }

private:
    std::string path_;
    char versions_[2] = {};
};

// A file whose header says a newer SQLite wrote it: it can be read but not written.
TEST(CloudStoreFaultTest, AFileThatOnlyReadsKeepsTheSessionsWritesInMemory) {
    TempDirectory dir;
    {
        rt::LocalCloudKeyValueStore cloud(dir.Path());
        cloud.Open();
        cloud.SetLong("coin", 640);
        cloud.SetBool("flag", true);
        cloud.Close();
    }
    const std::string path = dir.File(rt::LocalCloudKeyValueStore::FileName);
    const CloudFileOfANewerSqlite newer(path);
    const std::string before = CloudFileBytes(path);

    rt::LogCapture log;
    rt::LocalCloudKeyValueStore cloud(dir.Path());
    EXPECT_EQ(cloud.Open(), rt::SqliteDatabase::OpenOutcome::ReadOnly);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "kept in memory only"));
    EXPECT_EQ(cloud.GetLong("coin"), 640);
    EXPECT_TRUE(cloud.GetBool("flag"));

    cloud.SetLong("coin", 3);
    cloud.SetBool("flag", false);
    cloud.SetLong("bestScore", 519);
    EXPECT_EQ(cloud.GetLong("coin"), 3);
    EXPECT_FALSE(cloud.GetBool("flag"));
    EXPECT_EQ(cloud.GetLong("bestScore"), 519);
    // A kept value of the other type reads as the default, as a stored one does.
    EXPECT_FALSE(cloud.GetBool("coin"));
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "key \"coin\" does not hold a bool"));
    EXPECT_EQ(log.Count(rt::LogLevel::Warning), 0) << "the opening error said it; not one line a write";
    cloud.Close();

    EXPECT_EQ(CloudFileBytes(path), before) << "the file is left as it was";
    rt::LocalCloudKeyValueStore again(dir.Path());
    again.Open();
    EXPECT_EQ(again.GetLong("coin"), 640) << "what was kept in memory is gone with the session";
}

}  // namespace

namespace {

// The file refuses writes up to the end of a session: what could not be written is kept beside
// the profile's save and written at its next start, once the file takes writes again.
TEST(CloudStoreFaultTest, WritesLeftAtQuitAreKeptForTheNextStart) {
    TempDirectory dir, profile;
    const std::string keep = profile.File("CloudPending.json");
    {
        rt::LocalCloudKeyValueStore cloud(dir.Path(), "device-a", keep);
        cloud.Open();
        cloud.SetLong("coin", 640);
    }
    CloudFileOfANewerSqlite newer(dir.File(rt::LocalCloudKeyValueStore::FileName));
    {
        rt::LogCapture log;
        rt::LocalCloudKeyValueStore cloud(dir.Path(), "device-a", keep);
        cloud.Open();
        cloud.SetLong("coin", 2315);
        cloud.SetLong("dailyRewardDate_1", 77);
        cloud.Close();
        EXPECT_TRUE(log.Contains(rt::LogLevel::Warning, "written at the next start"));
        EXPECT_TRUE(std::filesystem::exists(keep));
    }
    newer.Restore();
    {
        rt::LocalCloudKeyValueStore cloud(dir.Path(), "device-a", keep);
        cloud.Open();
        EXPECT_EQ(cloud.GetLong("coin"), 2315);
        EXPECT_TRUE(cloud.WaitForWrites(5.0));
    }
    EXPECT_FALSE(std::filesystem::exists(keep)) << "written: nothing is kept any more";
    rt::LocalCloudKeyValueStore other(dir.Path(), "device-b");
    other.Open();
    EXPECT_EQ(other.GetLong("coin"), 2315);
    EXPECT_EQ(other.GetLong("dailyRewardDate_1"), 77);
}

}  // namespace

namespace {

// A fresh cloud folder on a disk full at start: the file cannot be made, the session's writes
// wait in memory, and the worker makes the file and writes them once space returns.
TEST(CloudStoreFaultTest, AFileThatCannotBeMadeAtStartIsMadeOnceSpaceReturns) {
    rt::test::SmallFileSystem disk{200};
    if (!disk.IsMounted()) GTEST_SKIP() << disk.WhyNot();
    disk.Fill();
    rt::LogCapture log;
    rt::LocalCloudKeyValueStore cloud(disk.File("cloud"), "device-a");
    EXPECT_EQ(cloud.Open(), rt::SqliteDatabase::OpenOutcome::InMemory);
    cloud.SetLong("coin", 2315);
    cloud.SetBool("Face00", true);
    EXPECT_FALSE(cloud.WaitForWrites(0.3)) << "no room yet";
    disk.Free();
    EXPECT_TRUE(cloud.WaitForWrites(10.0));
    cloud.SetLong("bestScore", 570);
    EXPECT_TRUE(cloud.WaitForWrites(5.0));
    cloud.Close();
    EXPECT_TRUE(log.Contains(rt::LogLevel::Info, "the values kept in memory are saved in it"));

    rt::LocalCloudKeyValueStore other(disk.File("cloud"), "device-b");
    EXPECT_EQ(other.Open(), rt::SqliteDatabase::OpenOutcome::Opened);
    EXPECT_EQ(other.GetLong("coin"), 2315);
    EXPECT_TRUE(other.GetBool("Face00"));
    EXPECT_EQ(other.GetLong("bestScore"), 570);
}

// The cloud file refuses writes to the end, and the profile's folder is full as the game quits:
// the values are kept beside the profile as soon as the disk frees, within the close's few
// seconds, and written at the next start.
TEST(CloudStoreFaultTest, WritesLeftAtQuitAreKeptOnceTheProfilesDiskFrees) {
    TempDirectory dir;
    rt::test::SmallFileSystem disk{200};
    if (!disk.IsMounted()) GTEST_SKIP() << disk.WhyNot();
    const std::string keep = disk.File("CloudPending.json");
    {
        rt::LocalCloudKeyValueStore cloud(dir.Path(), "device-a", keep);
        cloud.Open();
        cloud.SetLong("coin", 640);
    }
    CloudFileOfANewerSqlite newer(dir.File(rt::LocalCloudKeyValueStore::FileName));
    {
        rt::LogCapture log;
        rt::LocalCloudKeyValueStore cloud(dir.Path(), "device-a", keep);
        cloud.Open();
        cloud.SetLong("coin", 2315);
        cloud.SetLong("dailyRewardDate_1", 77);
        disk.Fill();
        std::thread freeing([&disk] {
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            disk.Free();
        });
        cloud.Close();
        freeing.join();
        EXPECT_TRUE(log.Contains(rt::LogLevel::Warning, "written at the next start"));
        ASSERT_TRUE(std::filesystem::exists(keep));
    }
    newer.Restore();
    {
        rt::LocalCloudKeyValueStore cloud(dir.Path(), "device-a", keep);
        cloud.Open();
        EXPECT_TRUE(cloud.WaitForWrites(5.0));
    }
    rt::LocalCloudKeyValueStore other(dir.Path(), "device-b");
    other.Open();
    EXPECT_EQ(other.GetLong("coin"), 2315);
    EXPECT_EQ(other.GetLong("dailyRewardDate_1"), 77);
}

// Both refuse to the end: the loss is said, naming the values.
TEST(CloudStoreFaultTest, WritesThatCanNeitherBeWrittenNorKeptAreNamed) {
    rt::test::SmallFileSystem disk{200};
    if (!disk.IsMounted()) GTEST_SKIP() << disk.WhyNot();
    disk.Fill();
    rt::LogCapture log;
    rt::LocalCloudKeyValueStore cloud(disk.File("cloud"), "device-a", disk.File("CloudPending.json"));
    cloud.Open();
    cloud.SetLong("coin", 2315);
    const auto start = std::chrono::steady_clock::now();
    cloud.Close();
    EXPECT_LT(std::chrono::steady_clock::now() - start,
              std::chrono::milliseconds(
                  static_cast<int>(rt::LocalCloudKeyValueStore::CloseWriteSeconds * 1000) + 1500));
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "could not be written before the game closed (\"coin\")"));
}

}  // namespace
