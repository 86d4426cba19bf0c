// Two devices, played as two real game processes (headless, driven) on two data folders that
// share one cloud folder. Device B buys a face and collects daily reward 1; device A's home
// screen offers both copies within two seconds, and A keeps exactly the copy its player ticks.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>

#include "data/KZDataManager.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Settings.h"
#include "platform/services/LocalCloudKeyValueStore.h"
#include "platform/services/NullGameService.h"
#include "support/CloudChooserPaths.h"
#include "support/DrivenGame.h"
#include "support/ShellCommand.h"

namespace {

// Each device a game process of its own, on its data folder and the shared cloud folder.
class CloudDevice : public rt::test::DrivenGame {
public:
    // Both devices of a test are given the same cloudDir and different dataDirs, so the cloud
    // folder is the one place where a write by one process can reach the other.
    CloudDevice(const std::string& dataDir, const std::string& cloudDir)
        : rt::test::DrivenGame(dataDir, {"--cloud-dir", cloudDir}) {}
};

using cloud_chooser::LoadBtn;
using cloud_chooser::LocalCard;
using cloud_chooser::ServerCard;

// Each test starts device A itself, lets PlayBothDevices bring A to the open panel, ticks one card
// and quits A. It then compares a fresh print of A's save with the prints kept in before and
// bSave.
class CloudTwoDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folders.
        // Ids get reused, so whatever an earlier run left under the same name is removed first.
        root = std::filesystem::temp_directory_path() / ("cloud-two-devices-" + std::to_string(getpid()));
        std::filesystem::remove_all(root);
        // Prepare builds its KZDataManager inside this test process, so the settings are loaded
        // here too, apart from the two game processes. TearDown clears them again.
        rt::Settings::Current().LoadFile(std::string(RT_SOURCE_ASSETS) + "/settings.json");
        const int64_t now = rt::LocalClock::System().NowTicks();
        // Earlier sessions of each device (their cloud writes went to a cloud of their own).
        Prepare(A(), [now](KZDataManager& data) {
            data.AddCoin(120);
            data.SetBestScore(75);
            // The first test leaves bestScore and dailyRewardDate_0 out of its list of changed
            // keys, so both must come through the taking of the cloud copy as they are.
            data.SetDailyRewardStartDate("dailyRewardDate_0", now);
        });
        // B's 1000 coins against A's 120 make the coin key tell which copy won.
        Prepare(B(), [](KZDataManager& data) { data.AddCoin(1000); });
    }
    void TearDown() override {
        rt::Settings::Current().Clear();
        std::filesystem::remove_all(root);
    }
    // Writes a save in this process before a game process opens the same folder. Both objects are
    // local, so they are gone when Prepare returns, data before the store it was built on.
    void Prepare(const std::string& dataDir, const std::function<void(KZDataManager&)>& write) {
        rt::LocalCloudKeyValueStore elsewhere((root / "elsewhere").string());
        KZDataManager data(dataDir, elsewhere, rt::NullGameService::Shared());
        data.Create();
        write(data);
        data.Save();
    }
    std::string A() const { return (root / "a").string(); }
    std::string B() const { return (root / "b").string(); }
    std::string Cloud() const { return (root / "cloud").string(); }
    // Reads a save through a separate run of the game binary with --print-save, so it sees what is
    // on disk and not what a running game still holds in memory. The path goes into single quotes
    // and must not contain one.
    nlohmann::json PrintSave(const std::string& dataDir) {
        const auto outcome = rt::test::RunShell(std::string("'") + RT_GAME_BINARY +
                                                "' --print-save --data-dir '" + dataDir + "'");
        // Text printed ahead of the JSON is skipped up to the first brace. Without a brace the
        // whole output is parsed, which gives a discarded value and no exception.
        const auto start = outcome.out.find('{');
        return nlohmann::json::parse(outcome.out.substr(start == std::string::npos ? 0 : start), nullptr,
                                     false);
    }
    // Every key whose value differs between two prints, as "store/key".
    static std::set<std::string> Changed(const nlohmann::json& before, const nlohmann::json& after) {
        std::set<std::string> changed;
        // Finds keys that are new or have another value. The contains checks must come first,
        // because operator[] on a const json must not be used with a missing key.
        for (const auto& [store, values] : after.items())
            for (const auto& [key, value] : values.items())
                if (!before.contains(store) || !before[store].contains(key) || before[store][key] != value)
                    changed.insert(store + "/" + key);
        // The second pass finds keys that were dropped, which the walk over after cannot see.
        for (const auto& [store, values] : before.items())
            for (const auto& [key, value] : values.items())
                if (!after.contains(store) || !after[store].contains(key)) changed.insert(store + "/" + key);
        return changed;
    }

    // Both devices play: A rests at home, B buys the first face and collects reward 1. Returns
    // how long after B's purchase A showed the panel (seconds), or -1.
    double PlayBothDevices(CloudDevice& a) {
        a.Run("wait 7");
        EXPECT_EQ(a.Run("get state")["state"], "Home");
        EXPECT_FALSE(a.Shows(ServerCard));
        // Taken with A at home and before B starts, so later differences come from B's play and
        // the choice made on A.
        before = PrintSave(A());

        CloudDevice b(B(), Cloud());
        b.Run("wait 7.5");
        EXPECT_TRUE(b.Tap("Character Btn"));
        b.Run("wait 1");
        EXPECT_TRUE(b.Tap("Tab Face"));
        b.Run("wait 0.5");
        EXPECT_TRUE(b.Tap("Character Item Btn"));
        b.Run("wait 0.8");
        EXPECT_TRUE(b.Tap("Yes Btn"));
        const auto bought = std::chrono::steady_clock::now();
        double shownAfter = -1;
        // Looks at A after every 0.05 s step and gives up after 5 s. The limit lies above the 2 s
        // the first test allows, so a panel that comes after 3.2 s is reported as 3.2, while one
        // that never comes leaves -1.
        while (shownAfter < 0 && std::chrono::steady_clock::now() - bought < std::chrono::seconds(5)) {
            a.Run("wait 0.05");
            if (a.Shows(ServerCard))
                shownAfter = std::chrono::duration<double>(std::chrono::steady_clock::now() - bought).count();
        }
        b.Run("wait 1");
        b.Run("key escape");
        b.Run("wait 0.6");
        b.Run("key escape");
        b.Run("wait 1");
        EXPECT_TRUE(b.Tap("Daily Reward Btn"));
        b.Run("wait 1");
        EXPECT_TRUE(b.Tap("UI Container/Daily Reward Panel/Content/Reward Content Item 1/Content Btn"));
        b.Run("wait 1");
        // B has to be gone before its save is printed, so that bSave is its final state.
        EXPECT_EQ(b.Quit(), 0);
        bSave = PrintSave(B());
        // The panel open on A takes B's later writes in.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        // B collects the reward after A's panel is up. A has to run on before a card is ticked, or
        // the choice could be made on a copy without that reward.
        a.Run("wait 0.5");
        return shownAfter;
    }

    std::filesystem::path root;
    // Both are filled by PlayBothDevices: before is A's save ahead of B's play, bSave is B's save
    // after it quit.
    nlohmann::json before, bSave;
};

TEST_F(CloudTwoDeviceTest, TickingTheCloudCardTakesTheOtherDevicesFaceRewardAndCoins) {
    CloudDevice a(A(), Cloud());
    const double shownAfter = PlayBothDevices(a);
    EXPECT_GE(shownAfter, 0.0) << "A never offered the copies";
    EXPECT_LT(shownAfter, 2.0);
    std::printf("A showed the panel %.3f s after B's purchase\n", shownAfter);
    // Stops here if the purchase failed, since the checks below would then compare saves without
    // the face.
    ASSERT_TRUE(bSave["SaveData.es3"].value("Face00", false)) << "B bought the first face";

    EXPECT_TRUE(a.Tap(ServerCard));
    EXPECT_TRUE(a.Tap(LoadBtn));
    a.Run("wait 1");
    EXPECT_FALSE(a.Shows(ServerCard)) << "the panel closed";
    EXPECT_EQ(a.Run("get coins")["coins"], bSave["Preferences.db (obscured)"]["coin"]);
    EXPECT_EQ(a.Quit(), 0);

    const nlohmann::json after = PrintSave(A());
    // The sets must be equal, so a key that changed unexpectedly fails the test just as one that
    // failed to change does.
    EXPECT_EQ(Changed(before, after),
              (std::set<std::string>{"Preferences.db (obscured)/coin", "SaveData.es3/Face00",
                                     "SaveData.es3/dailyRewardDate_1", "SaveData.es3/saveCloudServicesDate",
                                     "SaveData.es3/unlockedFaceCount"}));
    EXPECT_EQ(after["SaveData.es3"]["Face00"], true);
    EXPECT_EQ(after["SaveData.es3"]["unlockedFaceCount"], 1);
    EXPECT_EQ(after["SaveData.es3"]["dailyRewardDate_1"], bSave["SaveData.es3"]["dailyRewardDate_1"]);
    EXPECT_EQ(after["Preferences.db (obscured)"]["coin"], bSave["Preferences.db (obscured)"]["coin"]);
}

TEST_F(CloudTwoDeviceTest, TickingTheLocalCardKeepsThisDevicesCopyAndWritesItToTheCloud) {
    CloudDevice a(A(), Cloud());
    EXPECT_GE(PlayBothDevices(a), 0.0);
    EXPECT_TRUE(a.Tap(LocalCard));
    EXPECT_TRUE(a.Tap(LoadBtn));
    a.Run("wait 1");
    EXPECT_FALSE(a.Shows(ServerCard));
    EXPECT_EQ(a.Quit(), 0);

    const nlohmann::json after = PrintSave(A());
    // Only the stamp of the last mirrored change moves (the values are written again as they are).
    std::set<std::string> changed = Changed(before, after);
    // The stamp may move. The three keys B wrote may also show up as changed, for example when
    // Face00 was absent before and is false now; their values are checked below. A moved coin is
    // not excused.
    changed.erase("SaveData.es3/saveCloudServicesDate");
    std::set<std::string> unexpected;
    for (const std::string& key : changed)
        if (key != "SaveData.es3/Face00" && key != "SaveData.es3/unlockedFaceCount" &&
            key != "SaveData.es3/dailyRewardDate_1")
            unexpected.insert(key);
    // The message is evaluated only when the check fails, so begin() is not dereferenced on an
    // empty set.
    EXPECT_TRUE(unexpected.empty()) << *unexpected.begin();
    EXPECT_FALSE(after["SaveData.es3"].value("Face00", false));
    EXPECT_EQ(after["SaveData.es3"].value("unlockedFaceCount", 0), 0);
    EXPECT_EQ(after["SaveData.es3"].value("dailyRewardDate_1", int64_t{0}), 0);

    // Reads the shared folder directly once A has quit. B had put its face and reward there, so
    // the empty values and A's 120 coins show that A's copy was written over them.
    rt::LocalCloudKeyValueStore cloud(Cloud(), "checker");
    cloud.Open();
    EXPECT_FALSE(cloud.GetBool("Face00"));
    EXPECT_EQ(cloud.GetLong("unlockedFaceCount"), 0);
    EXPECT_EQ(cloud.GetLong("coin"), 120);
    EXPECT_EQ(cloud.GetLong("dailyRewardDate_1"), 0);
}

}  // namespace
