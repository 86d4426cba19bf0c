#pragma once
// What KZDataManager reads from and tells to the rest of the game: the flow's current facts
// (KZGameManager) and the daily challenges' coin count (KZDailyChallengeManager). Those managers
// take these roles when they exist; this default answers as the home screen would (state Home,
// endless mode) and ignores what it is told.
#include "data/KZTheme.h"
#include "flow/KZGameState.h"

class KZDataGameLink {
public:
    virtual ~KZDataGameLink() = default;

    // KZGameManager.currGameState.
    virtual KZGameState CurrGameState() const { return KZGameState::Home; }
    // KZGameManager.currStageLevel: 0 in the endless mode.
    virtual int CurrStageLevel() const { return 0; }
    // KZGameManager.currStageNum and isStageClear: the stage being played and whether it was cleared.
    virtual int CurrStageNum() const { return 0; }
    virtual bool IsStageClear() const { return false; }
    // KZGameManager.isPracticeRun: an endless run at the practice speed, kept out of the best
    // score, the leaderboards and the achievements.
    virtual bool IsPracticeRun() const { return false; }

    // KZGameManager.needShowWeeklyRanking = true: a score was just posted to the leaderboard.
    virtual void SetNeedShowWeeklyRanking() {}
    // KZGameManager.UpdateTheme.
    virtual void UpdateTheme(KZTheme newTheme) {}
    // KZDailyChallengeManager.UpdatePlayCoin: coins received during play.
    virtual void UpdatePlayCoin(int value) {}

    // The link that asks nothing and tells nobody.
    static KZDataGameLink& Idle() {
        static KZDataGameLink link;
        return link;
    }
};
