// The cloud data load panel in the whole game: another profile (a second device) writes to the
// shared cloud folder, the home screen offers both copies, and the player's tick decides which
// one both sides keep.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "daily/KZUICharacterScrollView.h"
#include "data/KZCloudServicesManager.h"
#include "data/KZDataManager.h"
#include "data/KZUICloudDataLoadContainer.h"
#include "data/KZUICloudDataLoadPanel.h"
#include "flow/KZGameManager.h"
#include "platform/driver/Driver.h"
#include "platform/scene/Node.h"
#include "platform/services/LocalCloudKeyValueStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "support/CloudChooserPaths.h"
#include "support/GameFixture.h"
#include "ui/home/KZUIHomeMenuDailyRewardBtn.h"

namespace {

using cloud_chooser::LoadBtn;
using cloud_chooser::LocalCard;
using cloud_chooser::ServerCard;

// Tests drive the game through the driver's text commands, whose replies are JSON, and read the
// panel, the save data and the cloud manager directly to check what a tap did. A test that
// replaces the game must reset the driver first and call Boot again afterwards, because the driver
// is built on one game's engine.
class CloudDataLoadPanelTest : public rt::test::GameFixture {
protected:
    void SetUp() override { Boot(); }

    // Kept apart from SetUp so that a test can call it again once it has a new game. A failed
    // ASSERT in here leaves only this function, not the test that called it.
    void Boot() {
        driver = std::make_unique<rt::Driver>(game->GetEngine());
        game->AddDriverCommands(*driver);
        Run("wait 6");
        ASSERT_EQ(Run("get state")["state"], "Home");
    }

    // A reply that is not valid JSON makes parse throw, which fails the test at that command.
    nlohmann::json Run(const std::string& line) { return nlohmann::json::parse(driver->Execute(line)); }
    // The reply names the element that took the touch.
    void Tap(const std::string& what) {
        // Only the last part of a path is compared: "A/B" expects "B". Without a slash rfind gives
        // npos, and npos + 1 wraps to 0, so "Cancel Btn" is compared whole.
        ASSERT_EQ(Run("tap " + what)["hit"], what.substr(what.rfind('/') + 1)) << "tap " << what;
    }
    // A sound that is not in the reply counts as 0. Tests take the count before an action and
    // compare the difference, since earlier steps may have played the same sound.
    int Sound(const std::string& name) { return Run("get sounds")["sounds"].value(name, 0); }

    // The second device writes to the shared cloud folder, in its own store.
    void OtherDevice(const std::function<void(rt::LocalCloudKeyValueStore&)>& write) {
        // Same folder as the game's cloud but another profile name, which is what makes these
        // writes an outside change for the game.
        rt::LocalCloudKeyValueStore other((dir / "cloud").string(), "other-device");
        other.Open();
        write(other);
        // The store is local to this function, so the writes have to be finished before it goes
        // out of scope.
        ASSERT_TRUE(other.WaitForWrites(5.0));
    }

    // Steps the game until `done`, for up to `seconds` of real time (the report comes from the
    // store's own thread).
    bool StepUntil(const std::function<bool()>& done, double seconds = 3.0) {
        // The limit is real time, not game time, because the store's thread does not follow the
        // game's frames. The condition is tested before stepping, so one that already holds costs
        // no frame.
        const auto start = std::chrono::steady_clock::now();
        while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds) {
            if (done()) return true;
            Run("frames 2");
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // One last look, for a condition that came true during the final step, after the loop's
        // own check.
        return done();
    }
    void WaitForPanel() {
        ASSERT_TRUE(StepUntil([] { return Panel()->IsShown(); })) << "the panel never showed";
        Run("wait 0.5");  // faded in: the blocker is down
    }

    static KZUICloudDataLoadPanel* Panel() { return KZUICloudDataLoadPanel::Instance(); }
    static KZDataManager* Data() { return KZDataManager::Instance(); }
    static KZCloudServicesManager* Cloud() { return KZCloudServicesManager::Instance(); }
    // The scale carries the direction: x = -1 mirrors the arrow, 1 leaves it as drawn, and zero on
    // all axes makes it vanish.
    static glm::vec3 Arrow() { return Panel()->replaceArrowTrans->LocalScale(); }
    static bool Covered() { return Panel()->loadBtnFgObj->ActiveSelf(); }
    static glm::vec4 Check(const KZUICloudDataLoadContainer* card) { return card->checkImg->color; }

    // Holds on to the current game's engine, so it is reset before the game is closed or
    // restarted.
    std::unique_ptr<rt::Driver> driver;
};

TEST_F(CloudDataLoadPanelTest, TickingChoosesOneCardAndTheArrowPointsFromIt) {
    OtherDevice([](rt::LocalCloudKeyValueStore& other) { other.SetLong("coin", 900); });
    WaitForPanel();
    const KZUICloudDataLoadContainer* server = Panel()->serverContainer;
    const KZUICloudDataLoadContainer* local = Panel()->localContainer;
    EXPECT_TRUE(Covered()) << "nothing ticked: Load looks unavailable";
    EXPECT_EQ(Arrow(), glm::vec3(0.0f));
    EXPECT_EQ(Check(server), KZUICloudDataLoadContainer::UnselectedColor);
    EXPECT_EQ(server->coinCountText->text, "900");
    EXPECT_EQ(local->coinCountText->text, "0");

    struct Step {
        const char* card;
        bool serverTicked, localTicked;
        glm::vec3 arrow;
    };
    // The rows run in order on one open panel, and each starts from the ticks the row before left.
    // Together they cover nothing to server, server to local, local to nothing, nothing to local,
    // local to server and server to nothing.
    const Step steps[] = {
        {ServerCard, true, false, {-1.0f, 1.0f, 1.0f}},  // from the cloud to this device
        {LocalCard, false, true, {1.0f, 1.0f, 1.0f}},    // the other card's tick goes
        {LocalCard, false, false, {0.0f, 0.0f, 0.0f}},   // ticked again: unticked
        {LocalCard, false, true, {1.0f, 1.0f, 1.0f}},   {ServerCard, true, false, {-1.0f, 1.0f, 1.0f}},
        {ServerCard, false, false, {0.0f, 0.0f, 0.0f}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string("tap ") + step.card);
        // Counted afresh for each row, so every tap has to give exactly one click, the unticking
        // ones included.
        const int clicks = Sound("uiClickNormal");
        Tap(step.card);
        EXPECT_EQ(Sound("uiClickNormal"), clicks + 1);
        EXPECT_EQ(server->isSelected, step.serverTicked);
        EXPECT_EQ(local->isSelected, step.localTicked);
        EXPECT_EQ(Check(server), step.serverTicked ? KZUICloudDataLoadContainer::SelectedColor
                                                   : KZUICloudDataLoadContainer::UnselectedColor);
        EXPECT_EQ(Check(local), step.localTicked ? KZUICloudDataLoadContainer::SelectedColor
                                                 : KZUICloudDataLoadContainer::UnselectedColor);
        // The cover is off exactly while one card is ticked; unticking the last one brings it
        // back.
        EXPECT_EQ(Covered(), !step.serverTicked && !step.localTicked);
        EXPECT_EQ(Arrow(), step.arrow);
    }
}

TEST_F(CloudDataLoadPanelTest, LoadWithNothingTickedWarnsAndChangesNothing) {
    OtherDevice([](rt::LocalCloudKeyValueStore& other) { other.SetLong("coin", 900); });
    WaitForPanel();
    const int warnings = Sound("uiClickWarning");
    Tap(LoadBtn);
    Run("wait 0.5");
    EXPECT_EQ(Sound("uiClickWarning"), warnings + 1);
    EXPECT_TRUE(Panel()->IsShown());
    EXPECT_FALSE(Panel()->isLoadingData);
    // The key is still listed, so the question stays open, and the next two checks show that
    // neither side was copied over the other: 0 here, 900 in the cloud.
    EXPECT_EQ(Cloud()->arrKeyValueStoreChangedKeys, std::vector<std::string>{"coin"});
    EXPECT_EQ(Data()->GetCurrCoin(), 0);
    EXPECT_EQ(Data()->GetCloudSaveCoin(), 900);

    // A tap on a card while a load runs warns too, and leaves the tick alone.
    Tap(ServerCard);
    // No wait follows this tap, so the load is still running when the next card is tapped.
    Tap(LoadBtn);
    ASSERT_TRUE(Panel()->isLoadingData);
    Tap(LocalCard);
    // One warning came from Load with nothing ticked, the second from the tap during the load.
    EXPECT_EQ(Sound("uiClickWarning"), warnings + 2);
    EXPECT_TRUE(Panel()->serverContainer->isSelected);
}

TEST_F(CloudDataLoadPanelTest, AListOfOnlyTheDateFlushesAndClosesAndChangesNothing) {
    Data()->AddCoin(40);
    // Read after AddCoin, so that a date stamped by that change is already part of the value
    // compared at the end.
    const int64_t localDate = Data()->GetLocalSaveCloudServicesDate();
    // This device's own stamp reaches the cloud first (a later one would be the newest change).
    ASSERT_TRUE(game->GetCloud().WaitForWrites(5.0));
    OtherDevice([](rt::LocalCloudKeyValueStore& other) { other.SetLong("saveCloudServicesDate", 1); });
    WaitForPanel();
    EXPECT_EQ(Cloud()->arrKeyValueStoreChangedKeys, std::vector<std::string>{"saveCloudServicesDate"});
    Tap(ServerCard);
    Tap(LoadBtn);
    Run("wait 1");
    EXPECT_FALSE(Panel()->GetNode()->ActiveSelf()) << "closed after the load";
    EXPECT_FALSE(Cloud()->HasChangedKeys());
    EXPECT_EQ(Data()->GetCurrCoin(), 40);
    // The other device wrote a date of 1; it would show up here if the load had copied it.
    EXPECT_EQ(Data()->GetLocalSaveCloudServicesDate(), localDate);
    EXPECT_EQ(Panel()->loadText->text, "DONE");

    // Handled: the next start does not ask again.
    driver.reset();
    // The driver is already gone at this point, and Boot makes a new one for the new game.
    RestartGame();
    Boot();
    Run("wait 1");
    EXPECT_FALSE(Panel()->IsShown());
}

// The panel is not a screen of the stack: the back key acts as on the home screen (it asks to
// quit), and Cancel comes back to the panel as it was.
TEST_F(CloudDataLoadPanelTest, TheBackKeyAsksToQuitAndCancelComesBackToThePanel) {
    OtherDevice([](rt::LocalCloudKeyValueStore& other) { other.SetLong("coin", 900); });
    WaitForPanel();
    Tap(ServerCard);
    Run("key escape");
    Run("wait 0.6");
    // The cloud panel is still up but is not in this list, which names only the screens of the
    // stack.
    EXPECT_EQ(Run("get panels")["panels"], (nlohmann::json{"Home Panel", "Quit Dialog Panel"}));
    Tap("Cancel Btn");
    Run("wait 0.6");
    EXPECT_EQ(Run("get panels")["panels"], nlohmann::json{"Home Panel"});
    EXPECT_TRUE(Panel()->IsShown());
    EXPECT_TRUE(Panel()->serverContainer->isSelected);
    Tap(LoadBtn);
    Run("wait 1");
    EXPECT_EQ(Data()->GetCurrCoin(), 900);
}

TEST_F(CloudDataLoadPanelTest, AChangeDuringPlayWaitsForTheNextHomeScreen) {
    Run("wait 1.2");
    Tap("Infinity Btn");
    Run("wait 2.5");
    ASSERT_EQ(Run("get state")["state"], "Play");
    Run("wait 0.5");
    Run("key escape");  // the first run's tutorial card
    OtherDevice([](rt::LocalCloudKeyValueStore& other) { other.SetLong("bestScore", 5000); });
    // The change must have been reported while the run is still on. Otherwise the panel's absence
    // below could just mean that the report was late.
    ASSERT_TRUE(StepUntil([] { return Cloud()->HasChangedKeys(); }));
    // Standing still on the start kerb, the cube waits for a car; the run ends, the result shows.
    bool reachedResult = false;
    // Up to 120 waits of one second. The panel is checked before the state is read, so the pass
    // that first sees the result screen is checked too.
    for (int i = 0; i < 120 && !reachedResult; ++i) {
        Run("wait 1");
        EXPECT_FALSE(Panel()->IsShown()) << "not during play or on the result screen";
        reachedResult = Run("get state")["state"] == "Result";
    }
    ASSERT_TRUE(reachedResult);
    Run("wait 1");
    Run("key escape");
    Run("wait 1");
    ASSERT_EQ(Run("get state")["state"], "Home");
    EXPECT_TRUE(Panel()->IsShown());
    EXPECT_EQ(Panel()->serverContainer->bestScoreText->text, "5,000");
}

TEST_F(CloudDataLoadPanelTest, AChangeWhileThePanelIsOpenUpdatesIt) {
    OtherDevice([](rt::LocalCloudKeyValueStore& other) { other.SetLong("coin", 900); });
    WaitForPanel();
    Tap(ServerCard);
    OtherDevice([](rt::LocalCloudKeyValueStore& other) {
        other.SetLong("coin", 1200);
        other.SetLong("playCountAllTime", 31);
    });
    // Waits for the refreshed text, because the second write arrives through the store's thread
    // some time after OtherDevice returns.
    ASSERT_TRUE(StepUntil([] { return Panel()->serverContainer->coinCountText->text == "1,200"; }));
    EXPECT_EQ(Panel()->serverContainer->playCountText->text, "31");
    EXPECT_TRUE(Panel()->serverContainer->isSelected) << "the tick stays";
    Tap(LoadBtn);
    Run("wait 1");
    // The load takes the values the cloud has now, not the 900 that was on the card when it was
    // ticked.
    EXPECT_EQ(Data()->GetCurrCoin(), 1200);
    EXPECT_EQ(Data()->GetPlayCountAllTime(), 31);
}

// Device B bought Face03 and collected reward 1; this device has rewards 0 and 2 running and
// reward 1 ready (the badge shows).
class CloudDataLoadTwoCopiesTest : public CloudDataLoadPanelTest {
protected:
    void SetUp() override {
        CloudDataLoadPanelTest::SetUp();
        // Read once, so that both devices' dates are measured from the same moment and can be
        // compared exactly later.
        now = rt::LocalClock::Current().NowTicks();
        Data()->AddCoin(700);
        Data()->SetDailyRewardStartDate("dailyRewardDate_0", now);
        Data()->SetDailyRewardStartDate("dailyRewardDate_2", now);
        // A start date of 0 means no wait is running, so this reward is ready and lights the
        // badge.
        Data()->SetDailyRewardStartDate("dailyRewardDate_1", 0);
        // This device's values settle in the cloud first, so the other device's writes after it
        // are the newer ones.
        ASSERT_TRUE(game->GetCloud().WaitForWrites(5.0));
        Run("wait 2");
        ASSERT_TRUE(KZUIHomeMenuDailyRewardBtn::Instance()->IsRewardNotiShown());
        OtherDevice([this](rt::LocalCloudKeyValueStore& other) {
            other.SetLong("unlockedFaceCount", 1);
            other.SetBool("Face03", true);
            other.SetLong("coin", 400);
            // Ten ticks earlier, not ten seconds: enough to tell this date from the local ones,
            // while the reward's wait has hardly begun.
            other.SetLong("dailyRewardDate_1", now - 10);
            // Written a second time on purpose or not, the last value counts: the load below gives
            // 500, not 400.
            other.SetLong("coin", 500);
            other.SetLong("saveCloudServicesDate", now);
        });
        WaitForPanel();
    }
    int64_t now = 0;
};

TEST_F(CloudDataLoadTwoCopiesTest, TheCloudCopyMarksTheFaceOwnedAndCopiesTheRewardDate) {
    EXPECT_EQ(Panel()->serverContainer->faceCountText->text, "1 / 30");
    EXPECT_EQ(Panel()->localContainer->faceCountText->text, "0 / 30");
    Tap(ServerCard);
    Tap(LoadBtn);
    // Read right after the tap, before the wait lets the load finish.
    EXPECT_EQ(Panel()->loadText->text, "LOADING");
    Run("wait 1");
    EXPECT_FALSE(Panel()->GetNode()->ActiveSelf());
    EXPECT_TRUE(Data()->IsCharacterPurchased("Face03"));
    // The character list keeps its own purchased flag beside the save data, so both have to change
    // in the load.
    EXPECT_TRUE(KZUICharacterScrollView::Instance()->dicCharacterData.at("Face03").isPurchased)
        << "the catalogue knows at once";
    EXPECT_EQ(Data()->GetUnlockedCharacterCount(KZCharacterType::Face), 1);
    EXPECT_EQ(Data()->GetCurrCoin(), 500);
    EXPECT_EQ(Run("get text Curr Coin Count")["text"], "500");
    EXPECT_EQ(Data()->GetDailyRewardStartDate("dailyRewardDate_1"), now - 10);
    // Rewards 0 and 2 were already waiting here and reward 1 now waits by the copied date, so the
    // badge has to go.
    Run("wait 1.5");
    EXPECT_FALSE(KZUIHomeMenuDailyRewardBtn::Instance()->IsRewardNotiShown())
        << "no reward is ready any more";
}

TEST_F(CloudDataLoadTwoCopiesTest, TheLocalCopyStaysAndGoesToTheCloud) {
    Tap(LocalCard);
    Tap(LoadBtn);
    Run("wait 1");
    EXPECT_FALSE(Panel()->GetNode()->ActiveSelf());
    EXPECT_FALSE(Data()->IsCharacterPurchased("Face03"));
    EXPECT_FALSE(KZUICharacterScrollView::Instance()->dicCharacterData.at("Face03").isPurchased);
    EXPECT_EQ(Data()->GetCurrCoin(), 700);
    EXPECT_EQ(Data()->GetDailyRewardStartDate("dailyRewardDate_1"), 0);
    EXPECT_TRUE(KZUIHomeMenuDailyRewardBtn::Instance()->IsRewardNotiShown());
    // The checker below reads the shared folder, so the game's writes must have landed there
    // first.
    ASSERT_TRUE(game->GetCloud().WaitForWrites(5.0));
    rt::LocalCloudKeyValueStore cloud((dir / "cloud").string(), "checker");
    cloud.Open();
    // The other device had set this to true: keeping the local copy also takes back what only the
    // cloud had.
    EXPECT_FALSE(cloud.GetBool("Face03"));
    EXPECT_EQ(cloud.GetLong("unlockedFaceCount"), 0);
    EXPECT_EQ(cloud.GetLong("coin"), 700);
    EXPECT_EQ(cloud.GetLong("dailyRewardDate_1"), 0);
}

// A save reset after damage (or a new install) behind a cloud copy that went further: the
// fresh values never go over the better ones, and the player is asked.
TEST_F(CloudDataLoadPanelTest, AFreshSaveNeverWritesOverABetterCloudCopy) {
    driver.reset();
    game.reset();
    // Only the data folder goes, and only after the game is closed; the cloud folder stays, so the
    // next start is a fresh save facing an old cloud copy.
    std::filesystem::remove_all(dir / "data");
    {
        // Written by this very profile earlier, so no outside change is reported for them.
        const std::string profile = std::filesystem::absolute(dir / "data").lexically_normal().string();
        rt::LocalCloudKeyValueStore cloud((dir / "cloud").string(), profile);
        cloud.Open();
        cloud.SetLong("bestScore", 594);
        cloud.SetLong("playCountAllTime", 1172);
        cloud.SetLong("userLv", 20);
        cloud.SetBool("Face07", true);
        cloud.SetLong("coin", 3);
        cloud.AcknowledgeChanges();
    }
    RestartGame();
    Boot();
    Run("wait 1");
    EXPECT_TRUE(Panel()->IsShown());
    std::vector<std::string> keys = Cloud()->arrKeyValueStoreChangedKeys;
    std::sort(keys.begin(), keys.end());
    // Sorted first, so the order of reporting does not matter; capitals sort before small letters,
    // which puts Face07 in front. The coin is not listed although the cloud holds 3, as coins are
    // not ranked.
    EXPECT_EQ(keys, (std::vector<std::string>{"Face07", "bestScore", "playCountAllTime", "userLv"}));

    // Each of the next four values is worse than the cloud's: 1 against 1172, 12 against 594, 2
    // against 20, and locked against owned. The local save takes them, the cloud must not.
    Data()->SetPlayCountAllTime(1);
    Data()->SetBestScore(12);
    Data()->SetUserLevel(2);
    Data()->SetCharacterUnlocked("Face07", false);
    Data()->AddCoin(5);
    ASSERT_TRUE(game->GetCloud().WaitForWrites(5.0));
    EXPECT_EQ(Data()->GetCloudSavePlayCountAllTime(), 1172);
    EXPECT_EQ(Data()->GetCloudSaveBestScore(), 594);
    EXPECT_EQ(Data()->GetCloudSaveUserLevel(), 20);
    EXPECT_TRUE(Data()->IsCloudSaveCharacterPurchased("Face07"));
    // The fresh save's 0 plus 5 replaces the 3 in the cloud, unlike the ranked values above.
    EXPECT_EQ(Data()->GetCloudSaveCoin(), 5) << "coins go up and down: no better or worse";

    Tap(ServerCard);
    Tap(LoadBtn);
    Run("wait 1");
    // The local save held the worse values set above, so these results can only come from the
    // cloud copy that was kept.
    EXPECT_EQ(Data()->GetBestScore(), 594);
    EXPECT_EQ(Data()->GetPlayCountAllTime(), 1172);
    EXPECT_EQ(Data()->GetUserLevel(), 20);
    EXPECT_TRUE(Data()->IsCharacterPurchased("Face07"));
}

}  // namespace
