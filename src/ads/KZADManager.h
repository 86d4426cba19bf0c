#pragma once
// The one object the state machine talks to about ads: it adds the banner, interstitial and
// rectangle managers to the ads object and, in its state hooks, decides which format to ask for
// from the play counters and the result lure. It keeps no state of its own.
#include "platform/core/Singleton.h"
#include "platform/scene/Behaviour.h"

class KZADManager : public rt::Behaviour, public rt::Singleton<KZADManager> {
public:
    // The share of arrivals at home (out of 100, draws 0 to 20) that bring the sudden offer.
    static constexpr int SuddenRewardMaxDraw = 20;
    // The banner shows at home once this many games have been started, in play from the next.
    static constexpr int BannerHomeMinPlayCount = 2;
    static constexpr int BannerPlayMinPlayCount = 3;

    void Create();
    // True while a full-screen ad is on screen: the back key is then the ad's.
    bool OnClickBack() const;
    // Whether the banner belongs on the screen in the state the game is in: at home from the
    // second game started, in play from the third, on the result screen as play left it.
    bool IsBannerDue() const;
    // A screen that took the banner away (the stage and character screens) gives it back
    // `delaySeconds` after it closes, under the same rule: never in a new player's first games.
    void RestoreBanner(float delaySeconds);

    void StartHomeBeginState();
    void StartHomeState();
    void StartPlayBeginState();
    void StartPlayEndState();
    void StartResultState();
    void StartResultEndState();
};
