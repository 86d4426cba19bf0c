/*
 * Picks the result screen's offer through one chain of conditions, where a failed draw falls
 * through to the next rule and Share remains when nothing else is set.
 */
#include "flow/KZResultLureChoice.h"

#include <algorithm>

#include "platform/core/Random.h"

namespace {
int Draw() {
    return rt::Random::Range(0, 100);
}
}  // namespace

KZResultLureChoice ChooseResultLure(const KZResultLureFacts& f) {
    KZResultLureChoice choice;
    const int n = f.playCountAllTime;
    const int last = f.lastRequestLureRatePlayCountAllTime;

    // Draw() stands last, so the other conditions spare it; 0 to 30 passes, 31 chances in 100.
    if (!f.isInfinity && f.currStageNum % 10 == 0 && f.isStageClear && Draw() <= 30) {
        choice.lureType = KZResultLureType::Rate;
    } else if (f.score > 300 && f.score >= f.best && (last == 0 || last + 30 < n)) {
        choice.lureType = KZResultLureType::Rate;
    } else if (f.score > 10 && f.score >= f.best) {
        choice.lureType = KZResultLureType::CoinFree;
    } else if (Draw() <= std::max(20 - n, 10)) {
        // For n = 5 the limit is 15 (16 in 100); from n = 10 it stays at 10 (11 in 100).
        choice.lureType = KZResultLureType::CoinFree;
    } else if (f.isInfinity && f.needShowWeeklyRanking && f.weeklyTopCount >= 1) {
        choice.lureType = KZResultLureType::Leaderboard;
        choice.clearsWeeklyRanking = true;
    } else if (n > 3 && f.playCountThisSession > 1) {
        if (Draw() <= 80) {
            if (f.hasMRecManager)
                choice.lureType = KZResultLureType::MRec;
            else if (f.hasBannerManager)
                choice.lureType = KZResultLureType::Banner;
        } else if (Draw() <= 50) {
            choice.lureType = KZResultLureType::CrossPromo;
        }
    }
    return choice;
}
