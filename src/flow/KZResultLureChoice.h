#pragma once
// Which offer the result screen shows after a run: the first rule that matches decides. Each
// random draw is an integer from 0 to 99, made only when its rule is reached.
#include <cstdint>

#include "flow/KZResultLureType.h"

struct KZResultLureFacts {
    bool isInfinity = true;  // the endless mode
    int currStageNum = 0;
    bool isStageClear = false;
    int64_t score = 0;             // this run
    int64_t best = 0;              // already raised to the score when the run beat it
    int playCountAllTime = 0;      // n, this run included
    int playCountThisSession = 0;  // m
    int lastRequestLureRatePlayCountAllTime = 0;
    bool needShowWeeklyRanking = false;
    int weeklyTopCount = 0;  // entries in the weekly global top list
    bool hasMRecManager = false;
    bool hasBannerManager = false;
};

struct KZResultLureChoice {
    KZResultLureType lureType = KZResultLureType::Share;
    bool clearsWeeklyRanking = false;  // the weekly ranking was chosen: needShowWeeklyRanking = false
};

// Draws come from rt::Random (tests script them).
KZResultLureChoice ChooseResultLure(const KZResultLureFacts& facts);
