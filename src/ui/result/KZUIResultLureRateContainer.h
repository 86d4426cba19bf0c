#pragma once
// The rating request: five stars pop in one after another and then wave, the rate button
// pulses, and a tap opens this game's store page. Showing it puts the next record-based request
// ten games further off; rating puts it thirty games after this one.
#include <array>

#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"

namespace rt {
class Node;
}  // namespace rt

class KZUIResultLureRateContainer : public rt::Behaviour {
public:
    static constexpr int StarCount = 5;
    static constexpr float StarAniStartDuration = 1.0f;
    static constexpr float StarAniStartDelay = 0.5f;
    static constexpr float StarAniPingPongDuration = 0.5f;
    // Games the next record-based request waits for each time this one shows.
    static constexpr int PostponePlayCount = 10;

    // Set in the scene.
    rt::Node* starContainerTrans = nullptr;
    rt::Node* rateBtnObj = nullptr;
    // The star container's children "Star 0" to "Star 4", found at Create.
    std::array<rt::Node*, StarCount> arrStarObj{};

    void Create();
    void Show();
    void Hide();
    void OnClickRate();

private:
    rt::Routine EnuStarPingPong();
    void CancelTweens();
};
