#pragma once
// A challenge card's progress: a bar filled left to right, "progress / goal" and the mark shown
// once the reward is collected. The bar's colour tells the state.
#include <glm/vec4.hpp>

#include "daily/KZChallengeType.h"
#include "platform/scene/Behaviour.h"

namespace rt {
class Node;
class Text;
class UiImage;
}  // namespace rt

class KZUIDailyChallengeContentItemProgress : public rt::Behaviour {
public:
    static constexpr glm::vec4 OngoingColor{0.0f, 112.0f / 255.0f, 224.0f / 255.0f, 1.0f};
    static constexpr glm::vec4 SuccessColor{1.0f, 240.0f / 255.0f, 128.0f / 255.0f, 1.0f};
    static constexpr glm::vec4 EndColor{0.0f, 160.0f / 255.0f, 32.0f / 255.0f, 1.0f};
    static constexpr const char* SecondsTerm = "Seconds";

    rt::UiImage* barImg = nullptr;
    rt::Text* ongoingValueText = nullptr;
    rt::Text* targetValueText = nullptr;
    rt::Node* rewardedObj = nullptr;

    void Create();
    void InitChallengeValues(KZChallengeType challengeType, int goalValue);
    void SetChallengeState(KZChallengeState challengeState);
    void SetChallengeOngoingValue(int ongoingValue, int goalValue);
};
