// The result screen's score boxes in the whole game: the count-up, the new-best emphasis, the
// two layouts, and a count-up cut short by leaving the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResultGameFixture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "ui/KZUIBurstEffect.h"
#include "ui/result/KZUIResultBestScoreContainer.h"
#include "ui/result/KZUIResultCurrScoreContainer.h"

namespace result_test {
namespace {

class KZUIResultScoreContainerTest : public ResultGameFixture {
protected:
    // The score the run ends with, set as the result screen begins (before any box reads it).
    void EndRunWithScore(int64_t score, bool isBest) {
        DieAndReachResultBegin();
        Data()->AddCurrentScore(static_cast<int>(score - Data()->GetCurrentScore()));
        Data()->SetLastPlayScoreBest(isBest);
        if (isBest) Data()->SetBestScore(score);
    }
    static KZUIResultCurrScoreContainer* Curr() { return Panel()->currScoreContainer; }
    static const std::string& CurrText() { return Curr()->scoreText->text; }
    // Every text the run's score box shows, in order, from its count-up's start for `seconds`.
    std::vector<std::string> RecordCountUp(double seconds) {
        std::vector<std::string> shown;
        EXPECT_TRUE(WaitUntil(2.0, [] { return Curr()->IsRoutineRunning("EnuScore"); }));
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            if (shown.empty() || shown.back() != CurrText()) shown.push_back(CurrText());
            driver->StepFrames(1);
        }
        return shown;
    }
};

struct CountUpCase {
    const char* name;
    int64_t score;
    bool isBest;
};

class CountUpTest : public KZUIResultScoreContainerTest, public ::testing::WithParamInterface<CountUpCase> {};

// The count-up shows 0, then the running sum of steps that start at 5 % of the score and grow by
// one, and ends exactly on the score; a new best then gets its shadow, pulse and badge frames.
TEST_P(CountUpTest, CountsUpInStepsAndEndsOnTheScore) {
    const CountUpCase& c = GetParam();
    StartFirstRun();
    EndRunWithScore(c.score, c.isBest);
    const std::vector<std::string> shown = RecordCountUp(2.0);
    if (c.score == 0) {
        // One step of 1 reaches the target at once.
        EXPECT_EQ(shown, std::vector<std::string>{"0"});
    } else {
        ASSERT_EQ(shown.size(), 21u) << "0 and twenty steps";
        EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 4),
                  (std::vector<std::string>{"0", "6,172", "12,345", "18,519"}));
        EXPECT_EQ(shown[19], "117,439") << "still short after nineteen steps";
        EXPECT_EQ(shown[20], "123,456") << "the twentieth step overshoots and shows the score itself";
        EXPECT_EQ(Panel()->bestScoreContainer->scoreText->text, "123,456") << "the best box counts the best";
    }
    EXPECT_EQ(Curr()->currScore, c.score);

    rt::Node* badge = Curr()->emphasisImg->GetNode();
    EXPECT_EQ(Curr()->scoreText->shadow, c.isBest);
    EXPECT_EQ(badge->ActiveSelf(), c.isBest);
    EXPECT_EQ(Curr()->IsRoutineRunning("EnuScore"), c.isBest) << "only the badge's frames keep it going";
    ASSERT_NE(Curr()->bestBurst, nullptr);
    EXPECT_EQ(Curr()->bestBurst->IsPlaying(), c.isBest) << "confetti when the count-up lands on a new best";
    if (c.isBest) {
        rt::Node* piece = Curr()->bestBurst->GetNode()->Find("Piece 0");
        ASSERT_NE(piece, nullptr);
        EXPECT_TRUE(piece->ActiveInHierarchy());
        EXPECT_GT(glm::length(piece->GetComponent<rt::RectTransform>()->anchoredPosition), 100.0f)
            << "flung out from the badge";
        const rt::Texture* before = Curr()->emphasisImg->sprite.texture.get();
        Run("wait 0.1");
        EXPECT_NE(Curr()->emphasisImg->sprite.texture.get(), before) << "the badge moves to its next frame";
        EXPECT_NE(Curr()->scoreText->GetNode()->LocalScale().x, 1.0f) << "the new best pulses";
        Run("wait 1");
        EXPECT_FALSE(Curr()->bestBurst->IsPlaying()) << "one burst, not a loop";
    }
}

INSTANTIATE_TEST_SUITE_P(Scores, CountUpTest,
                         ::testing::Values(CountUpCase{"ZeroAtOnce", 0, false},
                                           CountUpCase{"LargeNewBest", 123456, true}),
                         [](const ::testing::TestParamInfo<CountUpCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(KZUIResultScoreContainerTest, LeavingDuringTheCountUpStopsItAndTheNextResultStartsFromZero) {
    StartFirstRun();
    EndRunWithScore(123456, false);
    ASSERT_TRUE(WaitUntil(3.0, [] { return CurrText() == "18,519"; }));
    Run("key escape");  // the back key on the result screen goes home
    ASSERT_EQ(State(), "ResultEnd");
    const std::string frozen = CurrText();
    Run("wait 1");
    EXPECT_EQ(CurrText(), frozen) << "the count-up stopped where it was";
    EXPECT_FALSE(Curr()->IsRoutineRunning("EnuScore"));

    ASSERT_EQ(State(), "Home");
    Run("wait 1.5");  // the play buttons pop in
    Run("tap Infinity Btn");
    Run("wait 2.5");
    ASSERT_EQ(State(), "Play");
    EndRunWithScore(1000, false);
    const std::vector<std::string> shown = RecordCountUp(0.7);
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], "0");
    EXPECT_EQ(shown[1], "50") << "the new count-up steps from 0 towards the new score";
}

// A best near the largest number counts up without overflowing its sum, ends exact, and is set
// smaller so that its digits stay inside the box.
TEST_F(KZUIResultScoreContainerTest, AHugeBestEndsExactAndFitsItsBox) {
    StartFirstRun();
    DieAndReachResultBegin();
    Data()->SetBestScore(9'000'000'000'000'000'000);
    Run("wait 2.5");
    rt::Text* best = Panel()->bestScoreContainer->scoreText;
    EXPECT_EQ(best->text, "9,000,000,000,000,000,000");
    EXPECT_LT(best->fontSize, 80) << "smaller than the box's own size";
    EXPECT_LE(best->PreferredWidth(), best->GetNode()->GetComponent<rt::RectTransform>()->Width());

    GoHomeAndPlayAgain();
    Data()->SetBestScore(7);
    DieAndReachResult();
    EXPECT_EQ(Panel()->bestScoreContainer->scoreText->fontSize, 80) << "a short score at the full size";
}

// The score boxes use the full width when the big share offer takes the screen, and the scene's
// narrower right edge otherwise.
TEST_F(KZUIResultScoreContainerTest, BoxesWidenOnlyForTheShareOffer) {
    StartFirstRun();
    for (KZResultLureType lure : {KZResultLureType::Share, KZResultLureType::CoinFree}) {
        SCOPED_TRACE(ToString(lure));
        DieAndReachResultBegin();
        Manager()->lureType = lure;
        for (KZUIResultScoreContainer* box :
             {static_cast<KZUIResultScoreContainer*>(Panel()->bestScoreContainer),
              static_cast<KZUIResultScoreContainer*>(Curr())})
            box->reducedAnchorMaxX = 0.7f;
        Run("wait 1");
        const float expected = lure == KZResultLureType::Share ? 0.95f : 0.7f;
        EXPECT_FLOAT_EQ(Panel()->bestScoreContainer->rectTrans->anchorMax.x, expected);
        EXPECT_FLOAT_EQ(Curr()->rectTrans->anchorMax.x, expected);
        GoHomeAndPlayAgain();
    }
}

}  // namespace
}  // namespace result_test
