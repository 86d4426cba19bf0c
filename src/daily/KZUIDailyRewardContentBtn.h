#pragma once
// A reward card's collect button: blue with its "Fg" cover while the reward waits, purple with
// the coin icon when it is ready; a tap on a ready one collects.
#include <glm/vec4.hpp>

#include "platform/scene/Behaviour.h"

namespace rt {
class Node;
class Text;
class UiImage;
}  // namespace rt
class KZUIDailyRewardContentItem;

class KZUIDailyRewardContentBtn : public rt::Behaviour {
public:
    static constexpr glm::vec4 WaitingColor{0.0f, 112.0f / 255.0f, 224.0f / 255.0f, 1.0f};
    static constexpr glm::vec4 ReadyColor{180.0f / 255.0f, 48.0f / 255.0f, 241.0f / 255.0f, 1.0f};

    KZUIDailyRewardContentItem* parentContentItem = nullptr;
    rt::UiImage* img = nullptr;
    rt::UiImage* iconADImg = nullptr;
    rt::UiImage* iconCoinImg = nullptr;
    rt::Text* text = nullptr;
    rt::Node* fgGameObj = nullptr;
    bool isDelayFinished = false;
    int dailyRewardCoin = 0;
    int dailyRewardDelay = 0;

    void Create(KZUIDailyRewardContentItem* item);
    void ShowRewardDelayOngoing();
    void ShowRewardDelayFinished();
    void Hide() {}
    void OnClick();
};
