#pragma once
// The shop's coins-by-video button, "Random (5 ~ 50)". Its cover "Fg" is up while no video is
// ready and while a request is on its way; a check once a second takes it off as soon as a video
// has loaded. A tap on the covered button only warns.
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"

namespace rt {
class Node;
class Text;
}  // namespace rt

class KZUIShopCoinRewardVideoBtn : public rt::Behaviour {
public:
    static constexpr float CheckHasVideoIntervalSeconds = 1.0f;
    // After a tap the networks need a moment to load the next video.
    static constexpr float CheckAfterRequestDelaySeconds = 3.0f;

    rt::Node* fgGameObj = nullptr;      // child "Fg": the cover
    rt::Text* coinCountText = nullptr;  // child "Coin Count": the label

    void Create();
    // Covered; starts looking for a video.
    void Show();
    void Hide();
    void OnClick();

    bool IsCovered() const;

private:
    rt::Routine EnuCheckHasVideo(float delay);
};
