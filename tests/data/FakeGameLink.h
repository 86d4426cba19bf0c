/*
 * Stands in for the running game in tests of the data manager. The getters return what the public
 * fields hold at the moment of the call, so a test can change the game's state between two steps.
 * Calls from the manager are recorded: themes and coins in order, the ranking request as a flag
 * that a test must lower itself.
 */
#pragma once
// The game flow as the data manager sees it, set by each test; remembers what it was told.
#include <vector>

#include "data/KZDataGameLink.h"

class FakeGameLink final : public KZDataGameLink {
public:
    KZGameState CurrGameState() const override { return currGameState; }
    int CurrStageLevel() const override { return currStageLevel; }
    int CurrStageNum() const override { return currStageNum; }
    bool IsStageClear() const override { return isStageClear; }
    bool IsPracticeRun() const override { return isPracticeRun; }
    void SetNeedShowWeeklyRanking() override { needShowWeeklyRanking = true; }
    void UpdateTheme(KZTheme newTheme) override { themes.push_back(newTheme); }
    void UpdatePlayCoin(int value) override { playCoins.push_back(value); }

    KZGameState currGameState = KZGameState::Home;
    int currStageLevel = 0;
    int currStageNum = 0;
    bool isStageClear = false;
    bool isPracticeRun = false;

    bool needShowWeeklyRanking = false;
    std::vector<KZTheme> themes;
    std::vector<int> playCoins;
};
