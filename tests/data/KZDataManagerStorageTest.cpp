// The stored side of the player's data: keys, defaults, stores, mirroring, reset.
#include <gtest/gtest.h>

#include <functional>

#include "DataTestFixture.h"
#include "platform/core/Log.h"

namespace {

using StorageTest = DataTestFixture;

// Writes values through the manager or straight into its stores, launches again over the same
// folders and checks what comes back from disk. Coins are sealed in the preferences file, values
// such as the best score lie in the save file, and mirrored writes also go to the cloud with a
// date stamp. Launch() destroys the previous manager, so a reference such as d must not be used
// after the next launch. The clock stands still until a test moves it, which makes the stamps
// exact. With empty folders the getters fall back to their defaults.
TEST_F(StorageTest, FirstLaunchGivesEveryDefault) {
    KZDataManager& d = Launch();
    EXPECT_EQ(d.GetUserLevel(), 1);
    EXPECT_EQ(d.GetBestScore(), 0);
    EXPECT_EQ(d.GetCurrCoin(), 0);
    EXPECT_EQ(d.GetPlayCountAllTime(), 0);
    EXPECT_EQ(d.GetPlayCountThisSession(), 0);
    EXPECT_EQ(d.GetLastRequestLureRatePlayCountAllTime(), 0);
    EXPECT_EQ(d.GetClearStageNum(1), 0);
    EXPECT_TRUE(d.IsCharacterPurchased("Pattern00"));
    EXPECT_FALSE(d.IsCharacterPurchased("Pattern01"));
    EXPECT_EQ(d.GetLastSelectedCharacter(), "Pattern00");
    EXPECT_EQ(d.GetUnlockedCharacterCount(KZCharacterType::Pattern), 1);
    EXPECT_EQ(d.GetUnlockedCharacterCount(KZCharacterType::Face), 0);
    EXPECT_EQ(d.GetUnlockedCharacterCount(KZCharacterType::Flag), 0);
    EXPECT_EQ(d.GetUnlockedCharacterCount(KZCharacterType::None), 0);
    EXPECT_FALSE(d.GetBGMMute());
    EXPECT_FALSE(d.GetSoundFXMute());
    for (int i = 0; i < KZDataManager::DailyRewardTypeCount; ++i) {
        EXPECT_EQ(d.GetDailyRewardStartDate("dailyRewardDate_" + std::to_string(i)), 0);
        EXPECT_TRUE(d.IsTurnOnDailyRewardDelay("notiDRTOO_" + std::to_string(i)));
        EXPECT_FALSE(d.GetLocalNotificationId("notiLocalId_" + std::to_string(i)).has_value());
    }
    EXPECT_EQ(d.GetNotificationPermissionType(), KZNotificationPermissionType::None);
    EXPECT_EQ(d.leaderboardLocalUserDataAllTime, KZDataManager::emptyLeaderboardUserData);
    // Never mirrored yet: the local copy counts as changed now, the cloud's as never.
    EXPECT_EQ(d.GetLocalSaveCloudServicesDate(), clock.NowTicks());
    EXPECT_EQ(d.GetCloudSaveCloudServicesDate(), 0);
    // Even a cloud that was never stamped reports one pattern, in line with the local count that
    // includes Pattern00.
    EXPECT_EQ(d.GetCloudSaveUnlockedCharacterCount(KZCharacterType::Pattern), 1);
}

TEST_F(StorageTest, DeletedDefaultCharacterIsOwnedAgainAtNextLaunch) {
    Launch();
    ASSERT_TRUE(data->SaveFileStore().DeleteKey("Pattern00"));
    // The deletion shows at once, without a relaunch, so the ownership seen after Launch() was put
    // back by the new start.
    ASSERT_FALSE(data->IsCharacterPurchased("Pattern00"));
    EXPECT_TRUE(Launch().IsCharacterPurchased("Pattern00"));
    // Also when the file said false.
    data->SaveFileStore().SetBool("Pattern00", false);
    EXPECT_TRUE(Launch().IsCharacterPurchased("Pattern00"));
}

TEST_F(StorageTest, EveryKeyComesBackAtTheNextLaunch) {
    KZDataManager& d = Launch();
    d.SetPlayCountAllTime(7);
    // Beyond the 32-bit range, so a best score narrowed to int on its way to the file or back
    // would be caught.
    d.SetBestScore(123456789012LL);
    d.SetUserLevel(5);
    d.AddCoin(250);
    d.SetClearStageNum(1, 4);
    d.BuyCharacter(KZCharacterType::Face, "Face21", 0);
    d.SetLastSelectedCharacter("Face21");
    d.SetBGMMute(true);
    d.SetSoundFXMute(true);
    d.SetRequestLureRate(3);
    // Adds to the mark set on the line before instead of replacing it: 3 + 2 = 5 is what the next
    // launch must read.
    d.AddRequestLureRatePlayCount(2);
    // The text carries quotes and a two-byte UTF-8 letter to try the encoding of the stored
    // record, and the last number does not fit in 32 bits. The field is assigned directly, so it
    // needs the save call that follows.
    d.leaderboardLocalUserDataAllTime = {"player-1", "Ana \"Rolls\" \xC3\xA9", 1234567, 9876543210LL};
    d.SaveLeaderboardLocalUserDataAllTime();
    d.SetDailyRewardStartDate("dailyRewardDate_2", 638000000000000000LL);
    d.SetTurnOnOffDailyRewardDelay("notiDRTOO_1", false);
    d.SetNotificationPermissionType(KZNotificationPermissionType::NotAskAnymore);
    d.SetLocalNotificationId("notiLocalId_0", "reminder-0");
    d.SetLocalNotificationId("notiLocalId_1", "");

    KZDataManager& again = Launch();
    EXPECT_EQ(again.GetPlayCountAllTime(), 7);
    EXPECT_EQ(again.GetBestScore(), 123456789012LL);
    EXPECT_EQ(again.GetUserLevel(), 5);
    EXPECT_EQ(again.GetCurrCoin(), 250);
    EXPECT_EQ(again.GetClearStageNum(1), 4);
    EXPECT_TRUE(again.IsCharacterPurchased("Face21"));
    EXPECT_EQ(again.GetUnlockedCharacterCount(KZCharacterType::Face), 1);
    EXPECT_EQ(again.GetLastSelectedCharacter(), "Face21");
    EXPECT_TRUE(again.GetBGMMute());
    EXPECT_TRUE(again.GetSoundFXMute());
    EXPECT_EQ(again.GetLastRequestLureRatePlayCountAllTime(), 5);
    EXPECT_EQ(again.leaderboardLocalUserDataAllTime,
              (KZLeaderboardUserData{"player-1", "Ana \"Rolls\" \xC3\xA9", 1234567, 9876543210LL}));
    EXPECT_EQ(again.GetDailyRewardStartDate("dailyRewardDate_2"), 638000000000000000LL);
    EXPECT_FALSE(again.IsTurnOnDailyRewardDelay("notiDRTOO_1"));
    EXPECT_TRUE(again.IsTurnOnDailyRewardDelay("notiDRTOO_0"));
    EXPECT_EQ(again.GetNotificationPermissionType(), KZNotificationPermissionType::NotAskAnymore);
    EXPECT_EQ(again.GetLocalNotificationId("notiLocalId_0"), "reminder-0");
    // An empty id is still an id: only an absent key means none.
    EXPECT_EQ(again.GetLocalNotificationId("notiLocalId_1"), "");
    EXPECT_FALSE(again.GetLocalNotificationId("notiLocalId_2").has_value());
    // The session counter starts again.
    EXPECT_EQ(again.GetPlayCountThisSession(), 0);
}

// Mirrored writes: the value in its local store and in the cloud, both stamped with the date.
struct MirroredCase {
    const char* name;
    std::function<void(KZDataManager&)> write;
    const char* cloudKey;
    // Expected in the cloud and again in the local store after a relaunch. It is 64-bit because
    // the best score case uses 9000000000; the int getters are widened to match.
    int64_t cloudValue;
    std::function<int64_t(KZDataManager&)> localValue;
};

class MirroredWriteTest : public DataTestFixture, public ::testing::WithParamInterface<MirroredCase> {};

TEST_P(MirroredWriteTest, StampsSaveCloudServicesDateOnBothSides) {
    KZDataManager& d = Launch();
    d.AddCoin(500);  // something to spend
    // AddCoin is a mirrored write itself and has stamped the old time, so the clock must move for
    // the stamp of the tested write to be told apart.
    clock.SetTicks(rt::LocalClock::TicksFromLocalDate(2025, 3, 4, 5, 6, 7));
    const int64_t now = clock.NowTicks();
    ASSERT_NE(d.SaveFileStore().GetLong("saveCloudServicesDate", 0), now);

    GetParam().write(d);

    EXPECT_EQ(d.SaveFileStore().GetLong("saveCloudServicesDate", 0), now);
    EXPECT_EQ(d.GetLocalSaveCloudServicesDate(), now);
    EXPECT_EQ(d.GetCloudSaveCloudServicesDate(), now);
    EXPECT_EQ(cloud->GetLong(GetParam().cloudKey), GetParam().cloudValue);
    // This check comes last because Launch() ends the manager that d refers to.
    EXPECT_EQ(GetParam().localValue(Launch()), GetParam().cloudValue);
}

// Each case starts from the 500 coins the test adds: AddCoin(-120) leaves 380, SetCoin(77)
// replaces the balance, and the flag raises its count from 0 to 1. The name becomes part of the
// test's name, so it must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryMirroredValue, MirroredWriteTest,
    ::testing::Values(
        MirroredCase{"BestScore", [](KZDataManager& d) { d.SetBestScore(9000000000LL); }, "bestScore",
                     9000000000LL, [](KZDataManager& d) { return d.GetBestScore(); }},
        MirroredCase{"UserLevel", [](KZDataManager& d) { d.SetUserLevel(7); }, "userLv", 7,
                     [](KZDataManager& d) { return int64_t{d.GetUserLevel()}; }},
        MirroredCase{"PlayCount", [](KZDataManager& d) { d.SetPlayCountAllTime(41); }, "playCountAllTime", 41,
                     [](KZDataManager& d) { return int64_t{d.GetPlayCountAllTime()}; }},
        MirroredCase{"AddCoin", [](KZDataManager& d) { d.AddCoin(-120); }, "coin", 380,
                     [](KZDataManager& d) { return int64_t{d.GetCurrCoin()}; }},
        MirroredCase{"SetCoin", [](KZDataManager& d) { d.SetCoin(77); }, "coin", 77,
                     [](KZDataManager& d) { return int64_t{d.GetCurrCoin()}; }},
        MirroredCase{"DailyRewardDate",
                     [](KZDataManager& d) { d.SetDailyRewardStartDate("dailyRewardDate_1", 5555); },
                     "dailyRewardDate_1", 5555,
                     [](KZDataManager& d) { return d.GetDailyRewardStartDate("dailyRewardDate_1"); }},
        MirroredCase{
            "BuyCharacterCount",
            [](KZDataManager& d) { d.BuyCharacter(KZCharacterType::Flag, "Flag03", 100); },
            "unlockedFlagCount", 1,
            [](KZDataManager& d) { return int64_t{d.GetUnlockedCharacterCount(KZCharacterType::Flag)}; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike the mirrored writes above, these setters leave both dates alone, so neither side looks
// newer because of them. The minute added to the clock would make an unwanted stamp visible.
TEST_F(StorageTest, CloudLoadSettersWriteBothSidesWithoutStamp) {
    KZDataManager& d = Launch();
    const int64_t before = clock.NowTicks();
    d.SetBestScore(1);  // stamps both sides at `before`
    clock.AdvanceSeconds(60);
    d.SetCharacterUnlocked("Face07", true);
    d.SetUnlockedCharacterCount(KZCharacterType::Face, 4);
    d.SetUnlockedCharacterCount(KZCharacterType::None, 9);  // no such kind: nothing
    d.SetClearStageNum(1, 2);                               // not mirrored at all

    EXPECT_TRUE(d.IsCharacterPurchased("Face07"));
    EXPECT_TRUE(d.IsCloudSaveCharacterPurchased("Face07"));
    EXPECT_EQ(d.GetUnlockedCharacterCount(KZCharacterType::Face), 4);
    EXPECT_EQ(d.GetCloudSaveUnlockedCharacterCount(KZCharacterType::Face), 4);
    EXPECT_EQ(d.GetCloudSaveUnlockedCharacterCount(KZCharacterType::None), 0);
    // A cloud key that is absent reads as 0, so the 2 recorded for level 1 stayed local.
    EXPECT_EQ(cloud->GetLong("clearStage_0"), 0);
    EXPECT_EQ(d.GetLocalSaveCloudServicesDate(), before);
    EXPECT_EQ(d.GetCloudSaveCloudServicesDate(), before);
}

// The reduction is taken from the stored date, not from the current time: 08:00 less three hours
// is 05:00. The 30 seconds in between tell the stamp of the reduction from the stamp of the claim.
TEST_F(StorageTest, ReduceDailyRewardRemnantTimeMovesTheDateEarlierOnBothSides) {
    KZDataManager& d = Launch();
    const int64_t claimed = rt::LocalClock::TicksFromLocalDate(2024, 10, 31, 8, 0, 0);
    d.SetDailyRewardStartDate("dailyRewardDate_1", claimed);
    clock.AdvanceSeconds(30);
    d.ReduceDailyRewardRemnantTime("dailyRewardDate_1", KZDataManager::DailyRewardAdReduceTime_1);

    const int64_t expected = rt::LocalClock::TicksFromLocalDate(2024, 10, 31, 5, 0, 0);
    EXPECT_EQ(d.GetDailyRewardStartDate("dailyRewardDate_1"), expected);
    EXPECT_EQ(d.GetCloudSaveDailyRewardStartDate("dailyRewardDate_1"), expected);
    EXPECT_EQ(d.GetLocalSaveCloudServicesDate(), clock.NowTicks());
    EXPECT_EQ(d.GetCloudSaveCloudServicesDate(), clock.NowTicks());
}

// A reward that was never claimed has its date in year 1: a reduction cannot go before it.
TEST_F(StorageTest, ReduceDailyRewardRemnantTimeStopsAtTheFirstDate) {
    KZDataManager& d = Launch();
    d.ReduceDailyRewardRemnantTime("dailyRewardDate_0", 3600.0f);
    EXPECT_EQ(d.GetDailyRewardStartDate("dailyRewardDate_0"), 0);
    // 20 seconds after the first date, less 3600 seconds, would be negative, so the result is held
    // at 0.
    d.SetDailyRewardStartDate("dailyRewardDate_0", 20 * rt::LocalClock::TicksPerSecond);
    d.ReduceDailyRewardRemnantTime("dailyRewardDate_0", 3600.0f);
    EXPECT_EQ(d.GetDailyRewardStartDate("dailyRewardDate_0"), 0);
}

// The purchase spends 200 of the 300 coins on both sides before the reset. Afterwards the cloud
// still holds 100 coins and Pattern05, while the local balance and ownership are back at their
// defaults.
TEST_F(StorageTest, ResetAllDataWipesLocalStoresButNotTheCloud) {
    KZDataManager& d = Launch();
    d.AddCoin(300);
    d.SetBestScore(80);
    d.SetUserLevel(6);
    d.SetBGMMute(true);
    d.AddCurrentScore(12);
    d.BuyCharacter(KZCharacterType::Pattern, "Pattern05", 200);
    // Written straight into the preferences file, to show that the reset also removes keys that
    // the manager's setters did not write.
    d.PreferenceStoreFile().SetInt("daily_c_d", 20000);

    d.ResetAllData();

    EXPECT_EQ(d.GetCurrCoin(), 0);
    EXPECT_EQ(d.GetCurrentScore(), 0);
    EXPECT_EQ(d.GetUserLevel(), 1);
    EXPECT_FALSE(d.GetBGMMute());
    EXPECT_FALSE(d.IsCharacterPurchased("Pattern05"));
    EXPECT_EQ(d.GetUnlockedCharacterCount(KZCharacterType::Pattern), 1);
    EXPECT_FALSE(d.PreferenceStoreFile().HasKey("daily_c_d"));
    // Cached values other than score and coins stay until the next launch.
    EXPECT_EQ(d.GetBestScore(), 80);
    EXPECT_EQ(cloud->GetLong("coin"), 100);
    EXPECT_TRUE(cloud->GetBool("Pattern05"));

    KZDataManager& again = Launch();
    EXPECT_EQ(again.GetBestScore(), 0);
    // The cloud still holds 100 coins at this point, so a launch does not fetch them on its own.
    EXPECT_EQ(again.GetCurrCoin(), 0);
    EXPECT_TRUE(again.IsCharacterPurchased("Pattern00"));
}

TEST_F(StorageTest, CoinsAreSealedAndASealedValueDoesNotMoveToAnotherKey) {
    KZDataManager& d = Launch();
    d.AddCoin(4242);
    std::array<uint8_t, rt::ObscuredPreferenceStore::SealedBytes> sealed{};
    ASSERT_EQ(d.PreferenceStoreFile().ReadSealed("coin", sealed), static_cast<int>(sealed.size()));
    // The value is not in the file in the clear.
    const uint8_t clear[4] = {0x92, 0x10, 0, 0};
    EXPECT_EQ(std::search(sealed.begin(), sealed.end(), std::begin(clear), std::end(clear)), sealed.end());
    EXPECT_EQ(d.ObscuredStore().GetInt("coin", -1), 4242);

    rt::LogCapture log;
    // The same bytes under another key do not open, and the read gives the caller's default of -1:
    // a sealed value is tied to its key.
    d.PreferenceStoreFile().WriteSealed("gems", sealed);
    EXPECT_EQ(d.ObscuredStore().GetInt("gems", -1), -1);
    // One flipped bit is enough to make the value unreadable under its own key too.
    sealed.back() ^= 1;
    d.PreferenceStoreFile().WriteSealed("coin", sealed);
    // The balance is cached, so it takes a launch to read the damaged bytes. They count as 0
    // coins, and the error names the key.
    EXPECT_EQ(Launch().GetCurrCoin(), 0);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "key \"coin\" cannot be opened"));
}

// A build without its key must not destroy what was sealed with the key.
TEST_F(StorageTest, MissingObscuredKeyKeepsCoinsInMemoryAndLeavesTheDiskAlone) {
    Launch().AddCoin(900);
    {
        rt::LogCapture log;
        // The settings are replaced before the launch, so the new manager starts without a key
        // while the file still holds the sealed 900.
        rt::Settings::Current().LoadText("{}", "broken settings");
        KZDataManager& d = Launch();
        EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "\"obscuredStoreKey\""));
        EXPECT_EQ(d.GetCurrCoin(), 0);
        d.AddCoin(15);
        EXPECT_EQ(d.GetCurrCoin(), 15);
        // The first launch used the key in this same process, so each captured line is searched
        // for it.
        for (const auto& line : log.Lines())
            EXPECT_EQ(line.text.find(TestObscuredStoreKey), std::string::npos);
    }
    LoadTestSettings();
    // 900 and not 15: the session without a key wrote nothing over the sealed balance.
    EXPECT_EQ(Launch().GetCurrCoin(), 900);
}

TEST_F(StorageTest, MalformedObscuredKeyIsReportedWithoutShowingIt) {
    rt::LogCapture log;
    // The second argument names the source of the settings. The error has to repeat that name, so
    // that the bad source can be found, but not the value.
    rt::Settings::Current().LoadText(R"({"obscuredStoreKey": "c2VjcmV0LWJ1dC10b28tc2hvcnQ="})", "short key");
    Launch();
    EXPECT_FALSE(data->ObscuredStore().IsConfigured());
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "short key"));
    EXPECT_FALSE(log.Contains("c2VjcmV0LWJ1dC10b28tc2hvcnQ="));
}

// One bad value (edited by hand, or from an older tool) must not take the others with it.
TEST_F(StorageTest, ValueOfTheWrongTypeReadsAsItsDefaultAndNamesFileAndKey) {
    Launch();
    data->SaveFileStore().SetString("bestScore", "lots");
    // A valid integer, yet too large for the int that holds the level, so the default is used and
    // not a cut-down number.
    data->SaveFileStore().SetLong("userLv", 5'000'000'000LL);
    // The type is right here, but 7 is not accepted as a permission type and reads as None.
    data->SaveFileStore().SetInt("notiPermissionType", 7);
    // One bad field spoils the record: rank is text, so the good userId is dropped with it and the
    // empty record is used.
    data->SaveFileStore().SetRecord("lbLocalUserAT", {{"userId", "x"}, {"rank", "first"}});
    // The healthy neighbour, which must still read 3 beside the four bad values.
    data->SaveFileStore().SetInt("playCountAllTime", 3);

    rt::LogCapture log;
    KZDataManager& d = Launch();
    EXPECT_EQ(d.GetBestScore(), 0);
    EXPECT_EQ(d.GetUserLevel(), 1);
    EXPECT_EQ(d.GetNotificationPermissionType(), KZNotificationPermissionType::None);
    EXPECT_EQ(d.leaderboardLocalUserDataAllTime, KZDataManager::emptyLeaderboardUserData);
    EXPECT_EQ(d.GetPlayCountAllTime(), 3);
    for (const char* key : {"\"bestScore\"", "\"userLv\"", "\"notiPermissionType\"", "\"lbLocalUserAT\""}) {
        EXPECT_TRUE(log.Contains(rt::LogLevel::Error, key)) << key;
    }
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, SaveFilePath()));
}

// Files written by the first release must open in every later one.
TEST_F(StorageTest, ReadsTheFilesOfFormatOne) {
    const std::string fixture = std::string(RT_TEST_FIXTURES) + "/data/format1/";
    // copy_file fails when the target exists, so the files must be in place before the first
    // launch creates its own.
    for (const char* name : {"SaveData.es3", "Preferences.db"})
        std::filesystem::copy_file(fixture + name, dataDir.File(name));
    rt::LogCapture log;
    KZDataManager& d = Launch();
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 0);
    EXPECT_EQ(d.GetBestScore(), 321);
    EXPECT_EQ(d.GetPlayCountAllTime(), 12);
    EXPECT_EQ(d.GetUserLevel(), 4);
    // The balance in the fixture is sealed under TestObscuredStoreKey, so a change of that key
    // would break this check.
    EXPECT_EQ(d.GetCurrCoin(), 1250);
    EXPECT_EQ(d.GetClearStageNum(1), 3);
    EXPECT_EQ(d.GetLastSelectedCharacter(), "Face15");
    EXPECT_TRUE(d.IsCharacterPurchased("Face15"));
    EXPECT_EQ(d.GetUnlockedCharacterCount(KZCharacterType::Face), 1);
    EXPECT_EQ(d.leaderboardLocalUserDataAllTime, (KZLeaderboardUserData{"local-1", "Trotter", 42, 321}));
    EXPECT_EQ(d.GetDailyRewardStartDate("dailyRewardDate_0"),
              rt::LocalClock::TicksFromLocalDate(2024, 6, 1, 9, 30));
    EXPECT_EQ(d.PreferenceStoreFile().GetString("daily_c_to"), "3,0");
}

}  // namespace
