#pragma once
// An interstitial of the first simulated network: one load, one show (a new load uses a fresh
// object). Shown, it is the full-screen card; an ad that fails to play closes again at the next
// frame without showing.
// Events: failed to load, closed, leaving application (callbacks; clearing one unsubscribes).
#include <string>
#include <string_view>

#include "platform/core/InplaceFunction.h"
#include "platform/services/SimAdObject.h"
#include "platform/services/SimAdRequest.h"

namespace rt {

class SimAdInterstitial : public SimAdObject {
public:
    explicit SimAdInterstitial(const SimAdSettings& settings);

    // A fresh interstitial for that unit (the network hands out pooled objects): no ad, no
    // pending event, no subscriber.
    void Reset(std::string_view unitId);

    InplaceFunction<void()> onFailedToLoad;
    InplaceFunction<void()> onClosed;
    InplaceFunction<void()> onLeavingApplication;

    void LoadAd(const SimAdRequest& request);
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
