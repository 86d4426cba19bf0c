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

    void Create();
    // True while a full-screen ad is on screen: the back key is then the ad's.
    bool OnClickBack() const;

    void StartHomeBeginState();
    void StartHomeState();
    void StartPlayBeginState();
    void StartPlayEndState();
    void StartResultState();
    void StartResultEndState();
};
