// A store file that cannot be read gives defaults, one error line naming it, and the bad file
// kept beside under a new name; the game never stops over it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "DataTestFixture.h"
#include "platform/core/Log.h"

namespace {

namespace fs = std::filesystem;

// Damages one store file in a chosen way, launches the game on it and checks what the player gets
// and what is left on disk. PlayOnce fills and closes all stores, Damage spoils the one named by
// the test parameter, and the next launch must log one error, set the bad file aside unchanged and
// go on with a fresh store. AllCases crosses three stores with five kinds of damage. The single
// tests at the end cover an empty file, a stray journal and a path that cannot be opened. Files
// are only touched while their stores are closed.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// SQLite creates the file if it is absent, which the OtherProgram case relies on. A failed ASSERT
// leaves only this helper; the caller goes on.
void RunSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Every file in `dir` whose name starts with `name` + ".", other than the journal files.
std::vector<fs::path> SetAsideCopies(const std::string& dir, const std::string& name) {
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string file = entry.path().filename().string();
        // "SaveData.es3.corrupt-1" would count; "SaveData.es3" and "SaveData.es3-wal" lack the dot
        // after the name. The suffix checks drop journals that were set aside along with a copy.
        if (file.starts_with(name + ".") && !file.ends_with("-wal") && !file.ends_with("-shm"))
            copies.push_back(entry.path());
    }
    return copies;
}

// The kind decides what may survive: Tampered keeps every row, Truncated perhaps some, the other
// three none. NewerVersion also gets its own word in the name of the copy.
enum class Damage { Garbage, Truncated, OtherProgram, NewerVersion, Tampered };

// Holds bare pointers, so the strings behind them must live as long as the registered tests.
struct CorruptionCase {
    const char* name;
    const char* file;  // which store
    Damage damage;
};

class StoreCorruptionTest : public DataTestFixture, public ::testing::WithParamInterface<CorruptionCase> {
protected:
    // The cloud store lives in a folder of its own, the other two share the data folder.
    std::string StoreDir() const {
        return std::string(GetParam().file) == rt::LocalCloudKeyValueStore::FileName ? cloudDir.Path()
                                                                                     : dataDir.Path();
    }

    // A full first launch, so every store holds real values, then the files closed.
    void PlayOnce() {
        KZDataManager& d = Launch();
        d.AddCoin(640);
        d.SetBestScore(77);
        // Padding: 40 values of 300 characters are 12,000 bytes, enough to take the file past the
        // 8192 that the Truncated case asks for.
        for (int i = 0; i < 40; ++i)
            d.SetLocalNotificationId("notiLocalId_" + std::to_string(i), std::string(300, 'x'));
        d.PreferenceStoreFile().SetString("daily_c_to", "3,0");
        for (int i = 0; i < 40; ++i)
            d.PreferenceStoreFile().SetString("pad" + std::to_string(i), std::string(300, 'y'));
        for (int i = 0; i < 300; ++i)
            cloud->SetLong("padding-key-of-some-length-" + std::to_string(i), i);
        // The manager goes first, since it works on the cloud store that is closed next.
        data.reset();
        cloud->Close();
    }

    // The method shares its name with the enum. Before `::` only types and namespaces are looked
    // up, so Damage::Garbage still means the enum.
    void Damage(const std::string& path) {
        switch (GetParam().damage) {
            case Damage::Garbage:
                WriteBytes(path, "this is not what the game wrote \x01\x02\x03 garbage garbage garbage");
                break;
            case Damage::Truncated: {
                const std::string whole = ReadBytes(path);
                ASSERT_GT(whole.size(), 8192u);
                // A file of 40,960 bytes would be cut to 20,580: the extra 100 make the cut fall
                // inside a page rather than on its edge.
                WriteBytes(path, whole.substr(0, whole.size() / 2 + 100));
                break;
            }
            case Damage::OtherProgram:
                // Without the removal the SQL would only add a table to our own store; this way
                // the file is a valid database with nothing of ours in it.
                fs::remove(path);
                RunSql(path, "CREATE TABLE notes(body TEXT); INSERT INTO notes VALUES ('hello');");
                break;
            case Damage::NewerVersion:
                // Only the version number in the header changes. The rows stay readable, yet the
                // game must not use them.
                RunSql(path, "PRAGMA user_version=99");
                break;
            case Damage::Tampered:
                RunSql(path, "CREATE VIEW sneaky AS SELECT 1");
                break;
        }
    }
};

TEST_P(StoreCorruptionTest, GivesDefaultsAnErrorNamingTheFileAndKeepsTheBadFileBeside) {
    PlayOnce();
    const std::string path = StoreDir() + "/" + GetParam().file;
    ASSERT_TRUE(fs::exists(path));
    Damage(path);
    const std::string damagedBytes = ReadBytes(path);

    rt::LogCapture log;
    cloud->Open();
    KZDataManager& d = Launch();

    // One error line, and it names the file.
    int linesNamingFile = 0;
    for (const auto& line : log.Lines())
        if (line.level == rt::LogLevel::Error && line.text.find(path) != std::string::npos) ++linesNamingFile;
    EXPECT_EQ(linesNamingFile, 1);

    const auto copies = SetAsideCopies(StoreDir(), GetParam().file);
    ASSERT_EQ(copies.size(), 1u);
    const std::string word = GetParam().damage == Damage::NewerVersion ? ".newer-" : ".corrupt-";
    EXPECT_NE(copies[0].filename().string().find(word), std::string::npos) << copies[0];
    EXPECT_EQ(ReadBytes(copies[0].string()), damagedBytes);

    // What the fresh store holds: defaults, except that the rows of a damaged file of ours that
    // still read were carried over (all of them when only the file's tables were tampered with;
    // those before the cut of a truncated one).
    const std::string file = GetParam().file;
    const bool keepsAll = GetParam().damage == Damage::Tampered;
    const bool mayKeep = keepsAll || GetParam().damage == Damage::Truncated;
    auto expectKeptOr = [&](int64_t got, int64_t kept, int64_t fallback, const char* what) {
        if (keepsAll) {
            EXPECT_EQ(got, kept) << what;
        } else if (mayKeep) {
            EXPECT_TRUE(got == kept || got == fallback) << what << ": " << got;
        } else {
            EXPECT_EQ(got, fallback) << what;
        }
    };
    if (mayKeep) {
        EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "still read and"))
            << "the message counts the rows kept";
    }
    if (file == "SaveData.es3") {
        expectKeptOr(d.GetBestScore(), 77, 0, "best score");
        EXPECT_EQ(d.GetUserLevel(), 1);
        EXPECT_TRUE(d.IsCharacterPurchased("Pattern00"));
        EXPECT_EQ(d.GetCurrCoin(), 640);  // the other stores are untouched
    } else if (file == "Preferences.db") {
        expectKeptOr(d.GetCurrCoin(), 640, 0, "coins");
        const std::string challenges = d.PreferenceStoreFile().GetString("daily_c_to");
        expectKeptOr(challenges == "3,0" ? 1 : challenges.empty() ? 0 : -1, 1, 0, "daily challenge types");
        EXPECT_EQ(d.GetBestScore(), 77);
    } else {
        expectKeptOr(d.GetCloudSaveCoin(), 640, 0, "cloud coins");
        EXPECT_EQ(d.GetCurrCoin(), 640);
    }

    // The fresh store works and keeps what is written from now on (a new best: a lower one would
    // not go over the cloud's 77 without the player choosing).
    d.AddCoin(1);
    d.SetBestScore(578);
    cloud->Close();
    cloud->Open();
    EXPECT_EQ(Launch().GetBestScore(), 578);
    EXPECT_EQ(data->GetCloudSaveBestScore(), 578);
}

std::vector<CorruptionCase> AllCases() {
    std::vector<CorruptionCase> cases;
    const std::pair<const char*, const char*> files[] = {
        {"SaveFile", "SaveData.es3"}, {"Preferences", "Preferences.db"}, {"Cloud", "CloudKeyValueStore.db"}};
    const std::pair<const char*, Damage> damages[] = {{"Garbage", Damage::Garbage},
                                                      {"Truncated", Damage::Truncated},
                                                      {"OtherProgram", Damage::OtherProgram},
                                                      {"NewerVersion", Damage::NewerVersion},
                                                      {"Tampered", Damage::Tampered}};
    static std::vector<std::string> names;
    // Room for 3 stores times 5 damages. Short strings keep their characters inside the string
    // object, so a reallocation would leave the c_str() pointers already handed out dangling. A
    // new store or kind of damage needs a larger number.
    names.reserve(15);
    for (const auto& [fileName, file] : files) {
        for (const auto& [damageName, damage] : damages) {
            names.push_back(std::string(fileName) + damageName);
            cases.push_back({names.back().c_str(), file, damage});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryStore, StoreCorruptionTest, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// SQLite takes a file of zero bytes for a new database, so nothing is logged or set aside.
TEST_F(DataTestFixture, AnEmptyFileIsAFreshStoreNotAnError) {
    WriteBytes(SaveFilePath(), "");
    rt::LogCapture log;
    EXPECT_EQ(Launch().GetUserLevel(), 1);
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 0);
    EXPECT_TRUE(SetAsideCopies(dataDir.Path(), "SaveData.es3").empty());
}

// A journal left beside a damaged file must not leak into the fresh store.
TEST_F(DataTestFixture, AStrayJournalDoesNotReachTheFreshStore) {
    Launch().SetBestScore(10);
    data.reset();
    WriteBytes(SaveFilePath(), "garbage");
    WriteBytes(SaveFilePath() + "-wal", "a journal of something else");
    // Neither the old 10 nor anything from the journal may come back.
    EXPECT_EQ(Launch().GetBestScore(), 0);
    EXPECT_EQ(SetAsideCopies(dataDir.Path(), "SaveData.es3").size(), 1u);
    data->SetBestScore(4);
    rt::LogCapture log;
    // A second launch without errors shows that the stray journal was not left to spoil the fresh
    // file.
    EXPECT_EQ(Launch().GetBestScore(), 4);
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 0);
}

TEST_F(DataTestFixture, AStoreThatCannotBeOpenedLivesInMemoryForTheSession) {
    fs::create_directory(SaveFilePath());  // a directory where the file should be
    rt::LogCapture log;
    KZDataManager& d = Launch();
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, SaveFilePath()));
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "memory"));
    d.SetBestScore(12);
    EXPECT_EQ(d.GetBestScore(), 12);
    EXPECT_EQ(d.GetUserLevel(), 1);
    // The directory stays where it is: it is neither set aside nor replaced by a file.
    EXPECT_TRUE(fs::is_directory(SaveFilePath()));
}

}  // namespace
