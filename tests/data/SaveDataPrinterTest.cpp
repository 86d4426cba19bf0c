// road-trot --print-save: everything stored, store by store, as one JSON object.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "DataTestFixture.h"
#include "data/SaveDataPrinter.h"
#include "platform/core/Log.h"

namespace {

using SaveDataPrinterTest = DataTestFixture;

// Fills the stores through a launched KZDataManager, prints the folder with PrintSaveData and
// parses the text back as JSON. The return code is 0 when everything could be read, an empty
// folder included, and 1 for a store, value or folder that could not. A failure still prints what
// can be read, with null in place of the rest. Tests that launch a manager drop `data` before
// printing, so the printer works from the files and not beside an open session.
TEST_F(SaveDataPrinterTest, PrintsEveryStoredKeyStoreByStore) {
    KZDataManager& d = Launch();
    d.AddCoin(321);
    // Too large for 32 bits, so a value narrowed on its way to the JSON would not match.
    d.SetBestScore(4000000000LL);
    d.SetLastSelectedCharacter("Face15");
    d.SetBGMMute(true);
    d.leaderboardLocalUserDataAllTime = {"id-9", "Bo", 3, 4000000000LL};
    d.SaveLeaderboardLocalUserDataAllTime();
    d.PreferenceStoreFile().SetInt("daily_c_d", 19999);
    d.PreferenceStoreFile().SetString("daily_c_to", "3,0");
    data.reset();

    std::ostringstream out;
    ASSERT_EQ(PrintSaveData(dataDir.Path(), out), 0);
    const nlohmann::json printed = nlohmann::json::parse(out.str());
    const nlohmann::json& save = printed.at("SaveData.es3");
    EXPECT_EQ(save.at("bestScore"), 4000000000LL);
    EXPECT_EQ(save.at("Pattern00"), true);
    EXPECT_EQ(save.at("bgmMute"), true);
    EXPECT_EQ(save.at("lastChar"), "Face15");
    EXPECT_EQ(save.at("lbLocalUserAT").at("name"), "Bo");
    EXPECT_EQ(save.at("saveCloudServicesDate"), clock.NowTicks());
    // Whole objects are compared, so a sealed "coin" row showing up among the plain preferences
    // would fail here.
    EXPECT_EQ(printed.at("Preferences.db"), (nlohmann::json{{"daily_c_d", 19999}, {"daily_c_to", "3,0"}}));
    EXPECT_EQ(printed.at("Preferences.db (obscured)"), (nlohmann::json{{"coin", 321}}));
}

TEST_F(SaveDataPrinterTest, AnEmptyDirectoryPrintsEmptyStoresAndCreatesNothing) {
    std::ostringstream out;
    ASSERT_EQ(PrintSaveData(dataDir.Path(), out), 0);
    EXPECT_EQ(nlohmann::json::parse(out.str()),
              (nlohmann::json{{"SaveData.es3", nlohmann::json::object()},
                              {"Preferences.db", nlohmann::json::object()},
                              {"Preferences.db (obscured)", nlohmann::json::object()}}));
    // Printing only reads: a missing store shows as {} and no database file is made for it.
    EXPECT_TRUE(std::filesystem::is_empty(dataDir.Path()));
}

TEST_F(SaveDataPrinterTest, AnUnreadableStoreIsNullAnErrorAndLeftInPlace) {
    Launch().SetBestScore(3);
    data.reset();
    std::ofstream(dataDir.File("Preferences.db"), std::ios::trunc) << "not a database at all, not at all";
    rt::LogCapture log;
    std::ostringstream out;
    EXPECT_EQ(PrintSaveData(dataDir.Path(), out), 1);
    const nlohmann::json printed = nlohmann::json::parse(out.str());
    EXPECT_TRUE(printed.at("Preferences.db").is_null());
    EXPECT_EQ(printed.at("SaveData.es3").at("bestScore"), 3);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, dataDir.File("Preferences.db")));
    // Just the two store files: the bad one was neither renamed nor copied, as a launch would do.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dataDir.Path()), {}), 2);
}

TEST_F(SaveDataPrinterTest, AMissingDirectoryIsAnError) {
    rt::LogCapture log;
    std::ostringstream out;
    EXPECT_EQ(PrintSaveData(dataDir.File("nowhere"), out), 1);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "nowhere"));
}

TEST_F(SaveDataPrinterTest, SealedValuesNeedTheKey) {
    Launch().AddCoin(5);
    data.reset();
    // The coin is already sealed on disk by now; these settings replace the ones that held its
    // key.
    rt::Settings::Current().LoadText("{}", "no key");
    rt::LogCapture log;
    std::ostringstream out;
    EXPECT_EQ(PrintSaveData(dataDir.Path(), out), 1);
    // at("coin") throws on a missing key, so the entry must still be listed, with null as its
    // value.
    EXPECT_TRUE(nlohmann::json::parse(out.str()).at("Preferences.db (obscured)").at("coin").is_null());
}

}  // namespace
