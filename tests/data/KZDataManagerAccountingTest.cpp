// Score, best score, leaderboard throttle, level rule, coins, stages and characters.
#include <gtest/gtest.h>

#include "DataTestFixture.h"

namespace {

class AccountingTest : public DataTestFixture {
protected:
    // One endless run from the home screen to the death.
    void EndlessRun(int score) {
        // Leaving the home screen clears the score and the new-best flag, so successive runs do
        // not add up. The steps must keep this order; with a stage set on the link, the same
        // sequence plays a stage run.
        data->StartHomeEndState();
        data->StartPlayBeginState();
        data->AddCurrentScore(score);
        data->StartPlayDeadBeginState();
        data->StartPlayEndState();
    }
};

// A run at the practice speed reaching the leaderboard or an achievement, or becoming the best.
TEST_F(AccountingTest, PracticeRunsNeverReachTheGameServiceNorTheBest) {
    Launch();
    link.isPracticeRun = true;
    EndlessRun(500);
    EXPECT_TRUE(gameService.reportedScores.empty());
    EXPECT_TRUE(gameService.submittedPlayCounts.empty());
    EXPECT_EQ(data->GetBestScore(), 0);
    EXPECT_FALSE(data->IsLastPlayScoreBest());
    EXPECT_FALSE(link.needShowWeeklyRanking);
    // The next run at full speed is reported as usual.
    link.isPracticeRun = false;
    // 40 is far below the practice run's 500, so being reported and becoming the best shows that
    // the 500 left no trace in either record.
    EndlessRun(40);
    EXPECT_EQ(gameService.reportedScores, std::vector<int64_t>{40});
    EXPECT_EQ(data->GetBestScore(), 40);
}

TEST_F(AccountingTest, FirstDeathOfThirtySetsTheBestReportsAndDropsTheLevelToZero) {
    Launch();
    EndlessRun(30);
    EXPECT_EQ(data->GetBestScore(), 30);
    EXPECT_TRUE(data->IsLastPlayScoreBest());
    EXPECT_EQ(gameService.reportedScores, std::vector<int64_t>{30});
    EXPECT_TRUE(link.needShowWeeklyRanking);
    EXPECT_EQ(gameService.submittedPlayCounts, std::vector<double>{1.0});
    // 30 / 70 + 1 / 50 = 0, which differs from the default 1.
    EXPECT_EQ(data->GetUserLevel(), 0);
    // Launch destroys the manager and opens a new one over the same files, so this reads the
    // stored best, not one kept in memory.
    EXPECT_EQ(Launch().GetBestScore(), 30);
}

// One row of the level rule: best score / 70 plus plays / 50, each an integer division, capped at
// 20. The play count includes the run that the test itself makes.
struct LevelCase {
    const char* name;
    int64_t bestScore;
    int playCount;
    int storedLevel;
    int expectedLevel;
};

class LevelRuleTest : public AccountingTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelRuleTest, LevelFollowsBestScoreAndPlays) {
    Launch();
    data->SetBestScore(GetParam().bestScore);
    data->SetPlayCountAllTime(GetParam().playCount - 1);  // the run below is the last play
    data->SetUserLevel(GetParam().storedLevel);
    // The death triggers the recomputation. A score of 1 cannot disturb the table: it beats only
    // the best of 0, and 1 / 70 is still 0.
    EndlessRun(1);
    EXPECT_EQ(data->GetUserLevel(), GetParam().expectedLevel);
}

// 700 / 70 + 100 / 50 = 12, and 1400 / 70 + 50 / 50 = 21 is cut to 20. 69 and 49 fall just short
// of both divisors: dividing separately gives 0, while adding the fractions first would give 1. A
// stored 20 stays although the rule would give 0, but a stored 19 drops to 70 / 70 + 1 / 50 = 1.
INSTANTIATE_TEST_SUITE_P(Table, LevelRuleTest,
                         ::testing::Values(LevelCase{"Best700Plays100", 700, 100, 1, 12},
                                           LevelCase{"Best1400Plays50CappedAt20", 1400, 50, 1, 20},
                                           LevelCase{"Best69Plays49", 69, 49, 1, 0},
                                           LevelCase{"NeverRecomputedAt20", 0, 1, 20, 20},
                                           LevelCase{"CanFallWhileBelow20", 70, 1, 19, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccountingTest, ScoreOfZeroReportsNothingAndLeavesTheThrottle) {
    Launch();
    EndlessRun(50);
    ASSERT_EQ(gameService.reportedScores.size(), 1u);
    for (int i = 0; i < 10; ++i)
        EndlessRun(0);
    EXPECT_EQ(gameService.reportedScores.size(), 1u);
    // Ten deaths at 0 did not advance the throttle: the next five of 50 still stay quiet.
    for (int i = 0; i < 5; ++i)
        EndlessRun(50);
    EXPECT_EQ(gameService.reportedScores.size(), 1u);
    // Equalling the best of 50 is not a new best.
    EXPECT_FALSE(data->IsLastPlayScoreBest());
}

TEST_F(AccountingTest, AScoreThatIsNoHighIsReportedOnTheSixthDeathAfterAReport) {
    Launch();
    EndlessRun(50);
    for (int death = 1; death <= 5; ++death) {
        EndlessRun(50);
        EXPECT_EQ(gameService.reportedScores.size(), 1u) << "death " << death;
    }
    // The fake only ever raises this flag, so it is lowered here to show that the sixth death
    // raises it again.
    link.needShowWeeklyRanking = false;
    EndlessRun(40);
    EXPECT_EQ(gameService.reportedScores, (std::vector<int64_t>{50, 40}));
    EXPECT_TRUE(link.needShowWeeklyRanking);
    // A higher score than the last report goes at once.
    EndlessRun(41);
    EXPECT_EQ(gameService.reportedScores.back(), 41);
}

TEST_F(AccountingTest, AContinuedRunKeepsItsScoreAndItsNewBest) {
    Launch();
    data->SetBestScore(20);
    data->StartHomeEndState();
    data->StartPlayBeginState();
    data->AddCurrentScore(15);
    data->StartPlayDeadBeginState();
    EXPECT_FALSE(data->IsLastPlayScoreBest());
    // Continue: back to PlayBegin without the home screen.
    data->StartPlayBeginState();
    // The score carries over the continue: 15 + 10 = 25, which now beats the best of 20 that 15
    // did not.
    data->AddCurrentScore(10);
    data->StartPlayDeadBeginState();
    EXPECT_EQ(data->GetCurrentScore(), 25);
    EXPECT_EQ(data->GetBestScore(), 25);
    EXPECT_TRUE(data->IsLastPlayScoreBest());
    data->StartPlayBeginState();
    data->AddCurrentScore(1);
    data->StartPlayDeadBeginState();
    EXPECT_TRUE(data->IsLastPlayScoreBest());
    // One run continued twice counts as three plays, one for each stretch from PlayBegin to a
    // death.
    EXPECT_EQ(data->GetPlayCountAllTime(), 3);
    EXPECT_EQ(data->GetPlayCountThisSession(), 3);
    data->StartHomeEndState();
    EXPECT_EQ(data->GetCurrentScore(), 0);
    EXPECT_FALSE(data->IsLastPlayScoreBest());
}

TEST_F(AccountingTest, StageRunsCountAsPlaysAndTouchNothingElse) {
    Launch();
    data->SetBestScore(10);
    link.currStageLevel = 1;
    link.currStageNum = 5;
    link.isStageClear = true;
    EndlessRun(0);
    EXPECT_EQ(data->GetPlayCountAllTime(), 1);
    EXPECT_EQ(data->GetBestScore(), 10);
    // Still the default level; the endless rule would give 10 / 70 + 1 / 50 = 0, so it was not
    // applied.
    EXPECT_EQ(data->GetUserLevel(), 1);
    EXPECT_TRUE(gameService.reportedScores.empty());
    EXPECT_TRUE(gameService.submittedPlayCounts.empty());
    EXPECT_EQ(data->GetClearStageNum(1), 5);

    // A lower stage cleared later leaves the record.
    link.currStageNum = 3;
    EndlessRun(0);
    EXPECT_EQ(Launch().GetClearStageNum(1), 5);
    // An uncleared stage records nothing.
    link.currStageNum = 6;
    link.isStageClear = false;
    EndlessRun(0);
    EXPECT_EQ(data->GetClearStageNum(1), 5);
}

TEST_F(AccountingTest, StageRecordsTakeLevelOneOnly) {
    Launch();
    rt::LogCapture log;
    data->SetClearStageNum(2, 4);
    EXPECT_EQ(data->GetClearStageNum(2), 0);
    EXPECT_EQ(data->GetClearStageNum(0), 0);
    // One error for each call above with a level other than 1: the write to 2, the read of 2 and
    // the read of 0.
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 3);
    // The refused write must not land in level one's record instead.
    EXPECT_FALSE(data->SaveFileStore().HasKey("clearStage_1"));
}

TEST_F(AccountingTest, ContinueByUsingCoinNeedsTheWholePrice) {
    Launch();
    data->AddCoin(99);
    // One coin short of the price of 100: refused, and nothing is taken. The exact price is enough
    // and leaves 0.
    EXPECT_FALSE(data->ContinueByUsingCoin());
    EXPECT_EQ(data->GetCurrCoin(), 99);
    data->AddCoin(1);
    EXPECT_TRUE(data->ContinueByUsingCoin());
    EXPECT_EQ(data->GetCurrCoin(), 0);
    EXPECT_EQ(Launch().GetCurrCoin(), 0);
    EXPECT_EQ(data->GetContinueCoinCount(), 100);
}

TEST_F(AccountingTest, OnlyCoinsReceivedDuringPlayCountForTheDailyChallenges) {
    Launch();
    int value = 0;
    std::vector<int> expected;
    for (int state = static_cast<int>(KZGameState::None); state <= static_cast<int>(KZGameState::End);
         ++state) {
        link.currGameState = static_cast<KZGameState>(state);
        // Each state receives a different amount, so the recorded values tell which states passed
        // coins on: None is -1, so state 3 gets 5 and state 6 gets 8.
        data->AddCoin(++value);
        if (state >= 3 && state <= 6) expected.push_back(value);
    }
    EXPECT_EQ(link.playCoins, expected);
    // Spelled out as well, because the list above is built from the same state numbers and would
    // not notice a shift in where None starts.
    EXPECT_EQ(link.playCoins, (std::vector<int>{5, 6, 7, 8}));
    // The balance takes the coins in every state: 1 + 2 + ... + 12 = 78.
    EXPECT_EQ(data->GetCurrCoin(), 78);
}

TEST_F(AccountingTest, BalanceStopsAtTheEdgeOfItsRange) {
    Launch();
    data->SetCoin(std::numeric_limits<int>::max() - 1);
    rt::LogCapture log;
    // Only one of the five coins fits below the int maximum; the balance stops there instead of
    // wrapping to a negative number, and an error is logged.
    data->AddCoin(5);
    EXPECT_EQ(data->GetCurrCoin(), std::numeric_limits<int>::max());
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 1);
}

TEST_F(AccountingTest, BuyCharacterCountsPaysAndMirrors) {
    Launch();
    data->AddCoin(1000);
    data->BuyCharacter(KZCharacterType::Pattern, "Pattern07", KZDataManager::CharacterPatternPrice);
    data->BuyCharacter(KZCharacterType::Face, "Face23", KZDataManager::CharacterFacePrice);
    EXPECT_EQ(data->GetCurrCoin(), 500);
    // One pattern was bought but the count is 2, because patterns start at 1 while faces start at
    // 0.
    EXPECT_EQ(data->GetUnlockedCharacterCount(KZCharacterType::Pattern), 2);
    EXPECT_EQ(data->GetUnlockedCharacterCount(KZCharacterType::Face), 1);
    EXPECT_EQ(cloud->GetLong("unlockedPatternCount"), 2);
    EXPECT_TRUE(data->IsCharacterPurchased("Pattern07"));
    EXPECT_TRUE(data->IsCloudSaveCharacterPurchased("Face23"));
    // No Save call comes before this, so the purchase itself must bring the cloud copy up to date.
    EXPECT_EQ(cloud->GetLong("coin"), 500);
}

TEST_F(AccountingTest, SelectingACharacterHandsItsThemeToTheGame) {
    Launch();
    data->SetLastSelectedCharacter("Face21");
    data->SetLastSelectedCharacter("Pattern15");
    // Default is handed over too, not just the special theme; without that call the game would
    // stay in Halloween after the switch.
    EXPECT_EQ(link.themes, (std::vector<KZTheme>{KZTheme::Halloween, KZTheme::Default}));
    EXPECT_EQ(data->GetLastSelectedCharacter(), "Pattern15");
}

TEST(KZDataManagerTheme, HalloweenIsExactlyTheFacesEndingIn15_21_23) {
    struct Case {
        const char* name;
        KZTheme theme;
    };
    // The misses each break one part of the rule: Face16 and Face05 have the wrong number (05
    // shares only its last digit with 15), Pattern15 and Flag21 the right number on the wrong
    // kind, and a bare Face has no number to read.
    for (const Case& c : {Case{"Face15", KZTheme::Halloween}, Case{"Face21", KZTheme::Halloween},
                          Case{"Face23", KZTheme::Halloween}, Case{"Face16", KZTheme::Default},
                          Case{"Face05", KZTheme::Default}, Case{"Pattern15", KZTheme::Default},
                          Case{"Flag21", KZTheme::Default}, Case{"Face", KZTheme::Default},
                          Case{"Pattern00", KZTheme::Default}}) {
        EXPECT_EQ(KZDataManager::GetTheme(c.name), c.theme) << c.name;
    }
}

}  // namespace
