#pragma once
// The daily reward screen: three coin rewards on their own timers (4 hours, 18 hours, 7 days),
// reminder switches, and the prompt asking to allow reminders until the player says yes.
#include "platform/core/Singleton.h"
#include "ui/KZUIScenePanel.h"

namespace rt {
class Node;
class UiImage;
}  // namespace rt

class KZUIDailyRewardPanel : public KZUIScenePanel, public rt::Singleton<KZUIDailyRewardPanel> {
public:
    rt::UiImage* bgImg = nullptr;
    // The permission prompt, set in the scene.
    rt::Node* notiPermissionContainerObj = nullptr;

    void Create() override;
    void Show() override;
    void Hide(bool removeShownScenePanelStack) override;
    void StartHomeBeginState();
    void HideNotificationPermission();
};
