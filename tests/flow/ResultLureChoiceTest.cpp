/*
 * Runs ChooseResultLure over a table of game facts and scripted random draws, and compares the
 * lure it picks. Endless and StageClear build the facts, With adjusts a copy, and the draws are
 * queued in rt::Random before the call. Since the queue must be empty afterwards, a case fixes
 * both the result and how many draws the rules use on the way. A change to the order of the rules
 * can therefore fail a case even when the lure stays the same.
 */
#include <gtest/gtest.h>

#include <vector>

#include "flow/KZResultLureChoice.h"
#include "platform/core/Random.h"

namespace {

struct LureCase {
    const char* name;
    KZResultLureFacts facts;
    std::vector<int> draws;  // exactly the draws the rules reach, in order
    KZResultLureType expected;
    bool clearsWeekly = false;
};

// Leaves isInfinity at its default, which has to mean an endless run; StageClear switches it off.
// With last at 0 the rating was never asked for.
KZResultLureFacts Endless(int64_t score, int64_t best, int n, int m = 1, int last = 0) {
    KZResultLureFacts f;
    f.score = score;
    f.best = best;
    f.playCountAllTime = n;
    f.playCountThisSession = m;
    f.lastRequestLureRatePlayCountAllTime = last;
    return f;
}

KZResultLureFacts StageClear(int stage, int n) {
    KZResultLureFacts f = Endless(0, 0, n);
    f.isInfinity = false;
    f.currStageNum = stage;
    f.isStageClear = true;
    return f;
}

// Takes the facts by value, so the caller's are untouched. The change is a plain function pointer,
// which a lambda converts to only if it captures nothing.
KZResultLureFacts With(KZResultLureFacts f, void (*change)(KZResultLureFacts&)) {
    change(f);
    return f;
}

class ResultLure : public ::testing::TestWithParam<LureCase> {
protected:
    // The scripted queue is static, so draws left by a failed case would otherwise feed the next
    // one.
    void TearDown() override { rt::Random::ClearScripted(); }
};

TEST_P(ResultLure, FirstMatchingRuleDecides) {
    const LureCase& c = GetParam();
    rt::Random::ClearScripted();
    for (int d : c.draws)
        rt::Random::PushScripted(d);
    const KZResultLureChoice choice = ChooseResultLure(c.facts);
    EXPECT_EQ(ToString(choice.lureType), std::string(ToString(c.expected)));
    EXPECT_EQ(choice.clearsWeeklyRanking, c.clearsWeekly);
    EXPECT_EQ(rt::Random::ScriptedRemaining(), 0) << "a rule drew fewer numbers than it should";
}

const auto weekly = [](KZResultLureFacts& f) {
    f.needShowWeeklyRanking = true;
    f.weeklyTopCount = 1;
};
// Sets both managers, so the rectangle case also shows that the rectangle wins over the banner
// when both are there.
const auto mrec = [](KZResultLureFacts& f) { f.hasMRecManager = f.hasBannerManager = true; };
const auto bannerOnly = [](KZResultLureFacts& f) { f.hasBannerManager = true; };

// Neighbouring cases sit on either side of a limit. Rating needs more than 30 plays since the last
// request: 36 - 5 = 31 asks, 35 - 5 = 30 does not. The free coin limit falls as plays grow: 18
// wins on play 2 and 19 loses, 10 wins on play 10 and 11 loses. Clearing stage 10 spends a draw on
// rating first, so 31 needs a second draw, while stage 11 has just one. In {50, 81, 50} the 50
// misses the coins, 81 passes over the ads and the last 50 picks the cross promotion.
INSTANTIATE_TEST_SUITE_P(
    Rules, ResultLure,
    ::testing::Values(
        LureCase{"NewBestOver300NeverAskedRates", Endless(301, 301, 7), {}, KZResultLureType::Rate},
        LureCase{"RateAskedLongAgo", Endless(400, 400, 36, 1, 5), {}, KZResultLureType::Rate},
        LureCase{
            "RateAskedThirtyPlaysAgoIsTooSoon", Endless(400, 400, 35, 1, 5), {}, KZResultLureType::CoinFree},
        LureCase{"NewBestOf50AskedTenPlaysAgo", Endless(50, 50, 20, 1, 10), {}, KZResultLureType::CoinFree},
        LureCase{"TieAtTenIsNotEnough", Endless(10, 10, 2), {19}, KZResultLureType::Share},
        LureCase{"SecondRunDrawOf18", Endless(0, 5, 2), {18}, KZResultLureType::CoinFree},
        LureCase{"SecondRunDrawOf19", Endless(0, 5, 2), {19}, KZResultLureType::Share},
        LureCase{"TenthRunDrawOf10", Endless(0, 5, 10), {10}, KZResultLureType::CoinFree},
        LureCase{"TenthRunDrawOf11", Endless(0, 5, 10, 1), {11}, KZResultLureType::Share},
        LureCase{"StageTenClearedDrawOf30", StageClear(10, 9), {30}, KZResultLureType::Rate},
        LureCase{"StageTenClearedDrawOf31", StageClear(10, 9), {31, 99}, KZResultLureType::Share},
        LureCase{"StageElevenDrawsNothingForRate", StageClear(11, 9), {99}, KZResultLureType::Share},
        LureCase{"WeeklyRanking", With(Endless(0, 5, 3), weekly), {50}, KZResultLureType::Leaderboard, true},
        LureCase{"WeeklyRankingNotInStages", With(StageClear(3, 3), weekly), {50}, KZResultLureType::Share},
        LureCase{"RectangleAd", With(Endless(0, 5, 5, 2), mrec), {50, 80}, KZResultLureType::MRec},
        LureCase{"BannerWhenNoRectangle",
                 With(Endless(0, 5, 5, 2), bannerOnly),
                 {50, 0},
                 KZResultLureType::Banner},
        LureCase{"NoAdManagerStaysShare", Endless(0, 5, 5, 2), {50, 80}, KZResultLureType::Share},
        LureCase{"CrossPromo", Endless(0, 5, 5, 2), {50, 81, 50}, KZResultLureType::CrossPromo},
        LureCase{"CrossPromoMissed", Endless(0, 5, 5, 2), {50, 81, 51}, KZResultLureType::Share},
        LureCase{"FirstRunOfSessionNoAds", With(Endless(0, 5, 5, 1), mrec), {50}, KZResultLureType::Share}),
    [](const ::testing::TestParamInfo<LureCase>& info) { return std::string(info.param.name); });

}  // namespace
