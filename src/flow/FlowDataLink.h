/*
 * Answers the data manager's questions about the running game by looking up the manager singletons
 * again on each call, so no pointer is kept from one scene to the next. Without a manager the
 * queries give None, 0 or false and the setters drop their value. The adapter holds no state of
 * its own, so one shared object can serve one Game after another.
 */
#pragma once
// The player data's view of the flow: whatever KZGameManager says, once it exists (the data
// manager is made before the main scene loads, the game manager with it).
#include "daily/KZDailyChallengeManager.h"
#include "data/KZDataGameLink.h"
#include "flow/KZGameManager.h"

class FlowDataLink final : public KZDataGameLink {
public:
    KZGameState CurrGameState() const override {
        const KZGameManager* game = KZGameManager::Instance();
        return game ? game->currGameState : KZGameState::None;
    }
    int CurrStageLevel() const override {
        const KZGameManager* game = KZGameManager::Instance();
        return game ? game->currStageLevel : 0;
    }
    int CurrStageNum() const override {
        const KZGameManager* game = KZGameManager::Instance();
        return game ? game->currStageNum : 0;
    }
    bool IsStageClear() const override {
        const KZGameManager* game = KZGameManager::Instance();
        return game && game->isStageClear;
    }
    bool IsPracticeRun() const override {
        const KZGameManager* game = KZGameManager::Instance();
        return game && game->isPracticeRun;
    }
    void SetNeedShowWeeklyRanking() override {
        if (KZGameManager* game = KZGameManager::Instance()) game->needShowWeeklyRanking = true;
    }
    void UpdateTheme(KZTheme newTheme) override {
        if (KZGameManager* game = KZGameManager::Instance()) game->UpdateTheme(newTheme);
    }

    // Goes to the daily challenge manager, not the game manager, so it can take effect or be
    // dropped independently of the setters above.
    void UpdatePlayCoin(int value) override {
        if (KZDailyChallengeManager* daily = KZDailyChallengeManager::Instance())
            daily->UpdatePlayCoin(value);
    }

    static FlowDataLink& Shared() {
        static FlowDataLink link;
        return link;
    }
};
