#pragma once
// The rewarded videos: two networks in a launch-dependent order, the video shown on request of
// a button with a placement and a reward type, and the payout once the network has closed a
// video it reported watched to the end (one frame after the close: the blocker drops, the music
// goes on, then the reward). A video closed early pays nothing.
#include "ads/KZADFormatManager.h"
#include "platform/core/Singleton.h"
#include "platform/routine/Routine.h"

class KZADRewardVideoManager : public KZADFormatManager, public rt::Singleton<KZADRewardVideoManager> {
public:
    static constexpr float NetworkJoinDelaySeconds = 3.0f;
    static constexpr float BlockSeconds = 3.0f;

    bool isShown = false;
    bool isCompleted = false;
    KZAdRewardType rewardType = KZAdRewardType::None;

    // On its first frame: the set-up routine.
    void Start() override;

    // (HasAd, from the shared mechanics, leaves the cursor on a ready network.)
    void ShowAd(KZAdPlacement placement, KZAdRewardType rewardType);
    // From the adapters.
    void DidComplete(int amount);
    void DidClose();
    void DidClick();

    const char* FormatName() const override { return "video"; }
    bool HasFormat(KZADFrame& adapter) override { return adapter.HasRewardVideo(); }

protected:
    KZADFrame* GetAdFrame(int adIndex) override;
    void CreateFormat(KZADFrame& adapter) override { adapter.CreateRewardVideo(); }

private:
    rt::Routine EnuInit();
    rt::Routine EnuDidClose();
    void PayOut();
};
