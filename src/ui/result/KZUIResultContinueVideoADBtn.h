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

    rt::Node* fgGameObj = nullptr;  // child "Fg": the cover of an unavailable button

    void Create() override;
    // Covered; starts looking for a video unless this run has continued already.
    void Show(float delay) override;
    // Also stops looking for a video.
    void Hide() override;
    void OnClick();

    bool IsCovered() const;
    // Whether the rewarded-video manager has a video ready (its cursor moves onto it).
    static bool HasRewardVideo();

private:
    rt::Routine EnuCheckHasVideo(float delay);
};
