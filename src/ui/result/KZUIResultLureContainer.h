#pragma once
// The result screen's offer below the scores (the "lure" that KZGameManager chose at PlayEnd):
// the free-coins gift, the weekly top four, the rating request or the promotion of another game, or the big
// share button. It fades in one frame after the result begins and hides when the result ends.
#include "platform/core/Singleton.h"
#include "platform/scene/Behaviour.h"

namespace rt {
class CanvasGroup;
}  // namespace rt
class KZUIResultLeaderboardContainer;
class KZUIResultLureCoinFreeContainer;
class KZUIResultLureCrossPromoContainer;
class KZUIResultLureRateContainer;
class KZUIResultShareBtn;

class KZUIResultLureContainer : public rt::Behaviour, public rt::Singleton<KZUIResultLureContainer> {
public:
    static constexpr float ShowDuration = 0.3f;

    rt::CanvasGroup* canvasGroup = nullptr;  // on its own node
    // Set in the scene.
    KZUIResultLureCrossPromoContainer* crossPromoContainer = nullptr;
    KZUIResultLureCoinFreeContainer* coinFreeContainer = nullptr;
    KZUIResultLureRateContainer* rateContainer = nullptr;
    KZUIResultLeaderboardContainer* leaderboardContainer = nullptr;
    // The big share offer: the same button as the result screen's small one, given the room.
    KZUIResultShareBtn* bigShareBtn = nullptr;

    // From the result panel's Create: transparent, every offer created (and hidden).
    void Create();
    void StartResultBeginState();
    // Fades in and shows the chosen offer.
    void Show();
    // Hides the chosen offer.
    void Hide();

private:
    void SetAlpha(float alpha);
};
