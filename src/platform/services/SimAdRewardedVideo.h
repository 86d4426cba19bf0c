#pragma once
// The rewarded video of the first simulated network: one shared object that loads a video for
// an ad unit and shows it as the full-screen card. Watched to the end, it raises "rewarded"
// (with the unit's amount) before "closed"; skipped, only "closed". A video that fails to play
// closes at the next frame. Events: failed to load, started, rewarded, closed, leaving
// application (callbacks; clearing one unsubscribes).
#include <string>

#include "platform/core/InplaceFunction.h"
#include "platform/services/SimAdObject.h"
#include "platform/services/SimAdRequest.h"

namespace rt {

class SimAdRewardedVideo : public SimAdObject {
public:
    static constexpr int RewardAmount = 1;

    explicit SimAdRewardedVideo(const SimAdSettings& settings);

    InplaceFunction<void()> onFailedToLoad;
    InplaceFunction<void()> onStarted;
    InplaceFunction<void(int amount)> onRewarded;
    InplaceFunction<void()> onClosed;
    InplaceFunction<void()> onLeavingApplication;

    void LoadAd(const SimAdRequest& request, const std::string& unitId);
    void Show();
    const std::string& UnitId() const { return unitId_; }

protected:
    void OnLoadAnswered(bool found, const std::string& why) override;
    void OnPlayFailed() override {
        if (onClosed) onClosed();
    }

private:
    std::string unitId_;
};

}  // namespace rt
