#pragma once
// The continue offer's video button: a free continue for watching a rewarded video. It stays
// covered ("Fg") while no video is ready and asks again every second; after any continue in
// this run it stays covered.
#include "platform/routine/Routine.h"
#include "ui/result/KZUIResultFadeBtn.h"

namespace rt {
class Node;
}  // namespace rt

class KZUIResultContinueVideoADBtn : public KZUIResultFadeBtn {
public:
    static constexpr float CheckHasVideoIntervalSeconds = 1.0f;

    // Where the button asks for a rewarded video and starts one: the one place the rewarded-video
    // manager plugs into (its HasAd, and ShowAd with placement and reward type Continue; a video
    // watched to the end continues through KZGameManager.ContinuePlayState(0)). Left empty, no
    // video is ever ready.
    struct RewardVideoSource {
        bool (*hasAd)() = nullptr;
        void (*showAd)() = nullptr;
    };
    static RewardVideoSource rewardVideoSource;

    rt::Node* fgGameObj = nullptr;  // child "Fg": the cover of an unavailable button

    void Create() override;
    // Covered; starts looking for a video unless this run has continued already.
    void Show(float delay) override;
    // Also stops looking for a video.
    void Hide() override;
    void OnClick();

    bool IsCovered() const;
    static bool HasRewardVideo() { return rewardVideoSource.hasAd != nullptr && rewardVideoSource.hasAd(); }

private:
    rt::Routine EnuCheckHasVideo(float delay);
};
