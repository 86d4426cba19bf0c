// The game service manager in a whole game over a scripted service: sign-in at start-up, the
// chain of loads (own all-time entry, then the weekly top four), score reports, the eight
// achievements, sign-out, and the weekly rows and title of the result screen.
#include "services/KZGameServiceManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/KZDataManager.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Log.h"
#include "platform/driver/Driver.h"
#include "platform/services/Localization.h"
#include "platform/services/ScriptedGameServicePlatform.h"
#include "platform/ui/Text.h"
#include "services/KZUILeaderboardPanel.h"
#include "support/GameFixture.h"
#include "ui/KZUIScreenBlockBtn.h"
#include "ui/navi/KZUINaviContainer.h"
#include "ui/navi/KZUINaviRankContainer.h"
#include "ui/result/KZUIResultLeaderboardContainer.h"
#include "ui/result/KZUIResultLeaderboardItem.h"
#include "ui/result/KZUIResultLeaderboardTitleBar.h"

namespace game_service_manager_test {
namespace {

using Calls = std::vector<std::string>;

// The name is built from the id, so an expected "Name me" further down means the entry whose id is
// "me".
rt::GameServiceScore Score(const std::string& id, int64_t rank, int64_t value) {
    return rt::GameServiceScore{id, "Name " + id, rank, value};
}

// Without `own`, the answer says the player has no entry. The error stays untouched, so
// `Answer({})` stands for a load that worked but found an empty board, which is not the same case
// as a failed one.
rt::GameServiceScoresAnswer Answer(std::vector<rt::GameServiceScore> scores,
                                   std::optional<rt::GameServiceScore> own = std::nullopt) {
    rt::GameServiceScoresAnswer answer;
    answer.scores = std::move(scores);
    answer.localPlayerScore = std::move(own);
    return answer;
}

class KZGameServiceManagerTest : public rt::test::GameFixture {
protected:
    // The base class has already made the game when this runs, but its frames only start with the
    // wait. The service is therefore in place before start-up looks for it, and the sign-in it
    // sends is still unanswered when the test body begins.
    KZGameServiceManagerTest() : driver(game->GetEngine()) {
        // Before the first frame: start-up signs in to this one.
        rt::GameServicePlatform::SetCurrent(&service);
        game->AddDriverCommands(driver);
        driver.Execute("wait 6");
    }
    // The service is a member and dies before the base class takes the game down, so the global
    // pointer is cleared first and cannot be left dangling.
    ~KZGameServiceManagerTest() override { rt::GameServicePlatform::SetCurrent(nullptr); }

    static KZGameServiceManager& Manager() { return *KZGameServiceManager::Instance(); }
    static KZDataManager& Data() { return *KZDataManager::Instance(); }
    static KZUINaviRankContainer& NaviRank() { return *KZUINaviContainer::Instance()->GetRankContainer(); }
    // Answers start-up's sign-in with success; what follows is left to the test.
    void SignedIn() {
        // A failed ASSERT in a helper leaves only the helper, and the test body goes on. The check
        // also proves that start-up sent nothing but the sign-in.
        ASSERT_EQ(service.calls, Calls{"Authenticate"});
        // Set before the answer, so that whatever the manager asks while it handles the success
        // already sees a signed-in player.
        service.signedIn = true;
        service.AnswerResult(true);
        // Only the sign-in is removed. The loads it set off were recorded during the answer
        // itself, and the tests want to see them.
        service.calls.erase(service.calls.begin());
    }
    // Gives the percentages reported for one achievement, oldest first and with repeats kept. An
    // empty result means that it was never reported.
    std::vector<double> Reported(const std::string& id) const {
        std::vector<double> percents;
        for (const auto& achievement : service.reportedAchievements)
            if (achievement.id == id) percents.push_back(achievement.percentCompleted);
        return percents;
    }
    // The driver answers with an object that holds the value under the name asked for. A member
    // that is not there reads as null, just like one that is null.
    nlohmann::json Get(const std::string& what) {
        return nlohmann::json::parse(driver.Execute("get " + what))[what];
    }

    rt::ScriptedGameServicePlatform service;
    rt::Driver driver;
};

TEST_F(KZGameServiceManagerTest, SignInStartsTheLoadChainAndLoadsTheAchievements) {
    SignedIn();
    // One row is enough for the all-time load, because the player's own entry comes beside the
    // list and not in it. The achievements do not wait for the scores.
    EXPECT_EQ(service.calls, (Calls{"LoadScores cubetrek.score AllTime 1", "LoadAchievements"}));
    ASSERT_TRUE(Manager().isLoadingLeaderboardData);
    service.AnswerScores(Answer({Score("top", 1, 900)}, Score("me", 5, 120)));
    // The entry comes from the player's own score. The "top" row in the same answer is not stored
    // as the player's.
    EXPECT_EQ(Data().leaderboardLocalUserDataAllTime, (KZLeaderboardUserData{"me", "Name me", 5, 120}));
    EXPECT_EQ(NaviRank().requestedRank, 5);
    EXPECT_EQ(Get("rank"), 5) << "the bar shows it";
    EXPECT_EQ(Data().GetBestScore(), 120) << "a best made on another device comes back";
    // The weekly load goes out while the first answer is being handled, so no frame has to pass
    // between the two.
    EXPECT_EQ(service.calls.back(), "LoadScores cubetrek.score Week 4");
    // A weekly answer with 2 scores fills rows 0 and 1; rows 2 and 3 stay empty.
    service.AnswerScores(Answer({Score("a", 1, 900), Score("b", 3, 12345)}));
    EXPECT_FALSE(Manager().isLoadingLeaderboardData);
    EXPECT_EQ(Data().lLeaderboardGlobalTopUserDataWeekly.size(), 2u);
    // Each filled row shows the rank from the service and not its place in the list, so the second
    // row reads 3. Scores get a thousands separator, and rows without data get placeholders.
    EXPECT_EQ(Get("leaderboard"), nlohmann::json::parse(R"([
        {"rank": "1", "name": "Name a", "score": "900 points"},
        {"rank": "3", "name": "Name b", "score": "12,345 points"},
        {"rank": "-", "name": "Unknown", "score": "??? points"},
        {"rank": "-", "name": "Unknown", "score": "??? points"}])"));
}

TEST_F(KZGameServiceManagerTest, AFailedSignInLeavesTheGameWithoutTheService) {
    service.AnswerResult(false, "no network");
    EXPECT_EQ(service.calls, Calls{"Authenticate"});
    // The leaderboard object is only there after a successful sign-in. It then outlives a
    // sign-out, as the sign-out test shows.
    EXPECT_FALSE(Manager().leaderboardScore.has_value());
    // Unavailable: the leaderboard button asks to sign in again.
    service.available = false;
    Manager().ShowLeaderboardScore();
    EXPECT_EQ(service.calls.back(), "Authenticate");
}

TEST_F(KZGameServiceManagerTest, AnOwnScoreBelowTheStoredEntryChangesNothing) {
    // The stored 500 beats the incoming 300, so the whole entry stays, and rank 9 does not replace
    // rank 2 either.
    Data().leaderboardLocalUserDataAllTime = {"me", "Me", 2, 500};
    // The bar is set by hand to match the stored entry, so that a rank of 9 written by the load
    // would show up as a change.
    NaviRank().SetRank(2);
    SignedIn();
    service.AnswerScores(Answer({Score("top", 1, 900)}, Score("me", 9, 300)));
    EXPECT_EQ(Data().leaderboardLocalUserDataAllTime, (KZLeaderboardUserData{"me", "Me", 2, 500}));
    EXPECT_EQ(NaviRank().requestedRank, 2);
    EXPECT_EQ(service.calls.back(), "LoadScores cubetrek.score Week 4") << "the chain goes on";
}

TEST_F(KZGameServiceManagerTest, AHugeRankIsStoredCappedAndShownUncapped) {
    SignedIn();
    // Rank 1234567 is over the limit of 999999. The stored entry is cut to the limit, while the
    // bar is handed the rank as it came.
    service.AnswerScores(Answer({Score("top", 1, 900)}, Score("me", 1234567, 3)));
    EXPECT_EQ(Data().leaderboardLocalUserDataAllTime.rank, 999999);
    EXPECT_EQ(NaviRank().requestedRank, 1234567);
    // The weekly rows go through the same limit as the player's own entry.
    service.AnswerScores(Answer({Score("far", 1234567, 3)}));
    EXPECT_EQ(Data().lLeaderboardGlobalTopUserDataWeekly.at(0).rank, 999999);
}

TEST_F(KZGameServiceManagerTest, FailedOrEmptyAnswersEndTheChainAndKeepWhatWasThere) {
    SignedIn();
    rt::LogCapture log;
    rt::GameServiceScoresAnswer failed;
    failed.error = "offline";
    service.AnswerScores(failed);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Warning, "Error. OnLoadGlobalTopScoresFinished :offline"));
    EXPECT_EQ(service.calls, (Calls{"LoadScores cubetrek.score AllTime 1", "LoadAchievements"}))
        << "no weekly load";
    // The flag has to drop on a failure too, since no new chain starts while it is set and the
    // next load below would never go out.
    EXPECT_FALSE(Manager().isLoadingLeaderboardData);

    // An old list is planted so that an empty weekly answer can be told from one that clears the
    // list.
    Data().lLeaderboardGlobalTopUserDataWeekly = {{"old", "Old", 1, 10}};
    Manager().LoadUserBestScore();
    service.AnswerScores(Answer({Score("me", 1, 10)}, Score("me", 1, 10)));
    service.AnswerScores(Answer({}));
    EXPECT_EQ(Data().lLeaderboardGlobalTopUserDataWeekly.size(), 1u) << "an empty week keeps the old list";

    // A new player's empty board is said as such, not as a bare error.
    Manager().LoadUserBestScore();
    // This answer has neither scores nor an entry of the player's, and the empty board is the
    // reason that gets logged. The other message needs a board with scores on it, as in the next
    // load.
    service.AnswerScores(Answer({}));
    EXPECT_TRUE(log.Contains(rt::LogLevel::Warning,
                             "Error. OnLoadGlobalTopScoresFinished :the leaderboard has no scores yet"));
    Manager().LoadUserBestScore();
    service.AnswerScores(Answer({Score("top", 1, 900)}));
    EXPECT_TRUE(
        log.Contains(rt::LogLevel::Warning,
                     "Error. OnLoadGlobalTopScoresFinished :the player has no score on the leaderboard yet"));
}

TEST_F(KZGameServiceManagerTest, AReportLoadsAgainOnSuccessAndOnlyLogsAFailure) {
    SignedIn();
    // Without this the sign-in's chain would still be loading, and the successful report below
    // could not start a new one.
    service.AnswerScores(Answer({}));  // the sign-in's chain ends
    service.calls.clear();
    rt::LogCapture log;
    Manager().ReportScore(42);
    EXPECT_EQ(service.calls, Calls{"ReportScore cubetrek.score 42"});
    service.AnswerResult(false, "full");
    EXPECT_TRUE(log.Contains(rt::LogLevel::Warning, "Error= full."));
    EXPECT_EQ(service.calls.size(), 1u);

    Manager().ReportScore(43);
    Manager().ReportScore(44);
    // The two answers go to the reports of 43 and 44. The first one starts the all-time load,
    // which stays unanswered while the second one comes in.
    service.AnswerResult(true);
    service.AnswerResult(true);
    // One chain at a time: the second success finds the first chain still loading.
    EXPECT_EQ(service.calls, (Calls{"ReportScore cubetrek.score 42", "ReportScore cubetrek.score 43",
                                    "ReportScore cubetrek.score 44", "LoadScores cubetrek.score AllTime 1"}));
}

TEST_F(KZGameServiceManagerTest, PlayCountProgressIsCappedAndStopsOnceCompleted) {
    SignedIn();
    Manager().SubmitAchievementPlayCount(3);
    // One call reports to all five play-count achievements, the smallest goal first. Each
    // percentage is the count over the goal: 3 plays are 30 % of 10 and 1.875 % of 160.
    EXPECT_EQ(service.reportedAchievements.size(), 5u);
    const std::vector<std::pair<const char*, double>> expected = {
        {KZGameServiceManager::achievementID10Times, 30.0},
        {KZGameServiceManager::achievementID20Times, 15.0},
        {KZGameServiceManager::achievementID40Times, 7.5},
        {KZGameServiceManager::achievementID80Times, 3.75},
        {KZGameServiceManager::achievementID160Times, 1.875}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(service.reportedAchievements[i].id, expected[i].first);
        EXPECT_DOUBLE_EQ(service.reportedAchievements[i].percentCompleted, expected[i].second);
    }
    // 12 plays of 10 would be 120 %, so 100 is sent. The second call sends it again, because
    // reaching 100 here does not yet count as completed.
    Manager().SubmitAchievementPlayCount(12);
    Manager().SubmitAchievementPlayCount(12);
    EXPECT_EQ(Reported(KZGameServiceManager::achievementID10Times), (std::vector<double>{30.0, 100.0, 100.0}))
        << "capped, and sent again until the service says it is completed";
    // The service reports it completed: no more submissions for it, the others go on.
    rt::GameServiceAchievementsAnswer loaded;
    loaded.achievements = std::vector<rt::GameServiceAchievement>{
        {KZGameServiceManager::achievementID10Times, 100.0, true}, {"", 50.0, true}};
    // This answers the achievement load that has been waiting since the sign-in.
    service.AnswerAchievements(loaded);
    EXPECT_EQ(Manager().dicAchievement.count(""), 0u) << "no achievement without an identifier";
    Manager().SubmitAchievementPlayCount(13);
    EXPECT_EQ(Reported(KZGameServiceManager::achievementID10Times).size(), 3u);
    // 13 plays of 20 give 65 %, so one completed achievement does not hold back the rest of the
    // call.
    EXPECT_DOUBLE_EQ(Reported(KZGameServiceManager::achievementID20Times).back(), 65.0);
    // Not available: no play-count progress at all.
    service.available = false;
    service.signedIn = false;
    const size_t before = service.reportedAchievements.size();
    Manager().SubmitAchievementPlayCount(14);
    EXPECT_EQ(service.reportedAchievements.size(), before);
}

TEST_F(KZGameServiceManagerTest, CharacterAchievementsCountTheirKind) {
    SignedIn();
    Manager().SubmitAchievementFlagUnlock(4);
    Manager().SubmitAchievementFaceUnlock(30);
    Manager().SubmitAchievementPatternUnlock(3);
    // 4 flags give 8 %, so that goal is 50, while 3 patterns give 10 %, a goal of 30.
    EXPECT_EQ(Reported(KZGameServiceManager::achievementIDCharacterFlag), std::vector<double>{8.0});
    EXPECT_EQ(Reported(KZGameServiceManager::achievementIDCharacterFace), std::vector<double>{100.0});
    EXPECT_EQ(Reported(KZGameServiceManager::achievementIDCharacterPattern), std::vector<double>{10.0});
    // An achievement the service cannot make is skipped.
    service.knownAchievements = {KZGameServiceManager::achievementIDCharacterFlag};
    // The achievements already held are dropped, so the face one has to be made anew and meets the
    // service's refusal. The single report counted below is the earlier one for 30 faces.
    Manager().dicAchievement.clear();
    Manager().SubmitAchievementFaceUnlock(5);
    EXPECT_EQ(Reported(KZGameServiceManager::achievementIDCharacterFace).size(), 1u);
    EXPECT_EQ(Manager().dicAchievement.count(KZGameServiceManager::achievementIDCharacterFace), 0u);
}

TEST_F(KZGameServiceManagerTest, SignOutForgetsTheLeaderboardData) {
    SignedIn();
    // Both loads are answered, so the own entry and the weekly list hold data that the sign-out
    // can be seen to remove.
    service.AnswerScores(Answer({Score("me", 4, 50)}, Score("me", 4, 50)));
    service.AnswerScores(Answer({Score("me", 4, 50)}));
    Manager().SignOut();
    service.AnswerResult(true);
    EXPECT_EQ(Data().leaderboardLocalUserDataAllTime, KZDataManager::emptyLeaderboardUserData);
    EXPECT_TRUE(Data().lLeaderboardGlobalTopUserDataWeekly.empty());
    // A rank of -1 tells the bar that the player has no entry.
    EXPECT_EQ(NaviRank().requestedRank, -1);
    EXPECT_TRUE(Manager().leaderboardScore.has_value()) << "signing out keeps the leaderboard object";
}

TEST_F(KZGameServiceManagerTest, TheAchievementButtonDimsTheScreenForThreeSeconds) {
    SignedIn();
    ASSERT_EQ(nlohmann::json::parse(driver.Execute("tap Achievement Btn"))["hit"], "Achievement Btn");
    EXPECT_EQ(service.calls.back(), "ShowAchievements");
    const KZUIScreenBlockBtn* blocker = KZUIScreenBlockBtn::Instance();
    // The two waits stand on either side of the three seconds: still dimmed at 2.8 s, clear at 3.2
    // s.
    driver.Execute("wait 2.8");
    EXPECT_TRUE(blocker->IsShowing());
    driver.Execute("wait 0.4");
    EXPECT_FALSE(blocker->IsShowing());
}

// The leaderboard screen: the player's row is highlighted in the list, or pinned below it when
// the player is outside the top 50; a tab answer that comes after the next tab was chosen is dropped.
TEST_F(KZGameServiceManagerTest, TheLeaderboardScreenPinsTheOwnRowOutsideTheTop) {
    SignedIn();
    KZUILeaderboardPanel* panel = KZUILeaderboardPanel::Instance();
    panel->Open(KZGameServiceManager::leaderboardIDScore, rt::LeaderboardTimeScope::AllTime, nullptr);
    EXPECT_EQ(service.calls.back(), "LoadScores cubetrek.score AllTime 50");
    std::vector<rt::GameServiceScore> top;
    // The service hands back 60 rows although 50 were asked for, so the panel itself has to cut
    // the list. With the pinned row that makes 51.
    for (int i = 1; i <= 60; ++i) {
        std::string id = "p";
        id += std::to_string(i);
        top.push_back(Score(id, i, 1000 - i));
    }
    // Scores are answered oldest request first. If this load stayed in the queue, the answer meant
    // for the panel would go to the manager's chain.
    service.pendingScores.pop_front();  // the start-up chain's load, left unanswered
    ASSERT_TRUE(service.AnswerScores(Answer(top, Score("me", 77, 5))));
    nlohmann::json board = Get("board");
    EXPECT_EQ(board["rows"].size(), 51u) << "the top 50 and the pinned own row";
    EXPECT_EQ(board["pinned"], true);
    // The list fills indexes 0 to 49, so the pinned row comes last and keeps its real rank.
    EXPECT_EQ(board["rows"][50]["rank"], 77);

    driver.Execute("wait 0.4");  // faded in
    // Each tab sends its own load, so after the two taps the week's request waits ahead of the
    // all-time one and gets the next answer.
    ASSERT_EQ(nlohmann::json::parse(driver.Execute("tap Week Tab"))["hit"], "Week Tab");
    ASSERT_EQ(nlohmann::json::parse(driver.Execute("tap All Time Tab"))["hit"], "All Time Tab");
    ASSERT_TRUE(service.AnswerScores(Answer({Score("stale", 1, 1)})));  // the week's, no longer asked for
    EXPECT_EQ(Get("board")["scope"], "AllTime");
    EXPECT_TRUE(Get("board")["rows"].empty()) << "still loading";
    // The player now stands third within the list, so no extra row is added and the count goes
    // back to 50.
    top[2] = Score("me", 3, 997);
    ASSERT_TRUE(service.AnswerScores(Answer(top, top[2])));
    board = Get("board");
    EXPECT_EQ(board["pinned"], false);
    EXPECT_EQ(board["rows"].size(), 50u);
    EXPECT_EQ(board["rows"][2]["name"], "Name me");
    driver.Execute("key escape");
    driver.Execute("wait 0.5");
    EXPECT_FALSE(panel->IsShown());
    // A closed panel reports null, whereas one that is still loading reports a board with empty
    // rows.
    EXPECT_TRUE(Get("board").is_null());
}

TEST_F(KZGameServiceManagerTest, TheWeekTitleRunsFromSundayToSunday) {
    // 6 January 2027 is a Wednesday. The week starts on the Sunday before it, the 3rd, and the
    // title ends on the next Sunday, the 10th.
    const int64_t wednesday = rt::LocalClock::TicksFromLocalDate(2027, 1, 6, 18);
    EXPECT_EQ(KZUIResultLeaderboardTitleBar::WeekText(wednesday), "Jan 3 ~ Jan 10");
    // A Thursday whose week crosses the year: it starts on 27 December, and seven days later is 3
    // January.
    EXPECT_EQ(KZUIResultLeaderboardTitleBar::WeekText(rt::LocalClock::TicksFromLocalDate(2026, 12, 31)),
              "Dec 27 ~ Jan 3");
    driver.Execute("key escape");  // nothing: only languages change the format
    rt::Localization::Current().SetCurrentLanguage("Deutsch");
    // The same moment gives a new text at once, as the language is looked up on each call. German
    // puts the day before the month.
    EXPECT_EQ(KZUIResultLeaderboardTitleBar::WeekText(wednesday), "3. Jan. ~ 10. Jan.");
}

}  // namespace
}  // namespace game_service_manager_test
