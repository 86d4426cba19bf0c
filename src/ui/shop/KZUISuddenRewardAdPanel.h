#pragma once
// The sudden reward offer: now and then, on coming home, 50 to 100 coins for watching a rewarded
// video. It opens over the home screen (which stays on the panel stack, hidden) and is left with
// the back button or the back key, which bring the home screen back.
#include "platform/core/Singleton.h"
#include "ui/KZUIScenePanel.h"

namespace rt {
class UiImage;
}  // namespace rt
class KZUISuddenRewardAdContentContainer;

class KZUISuddenRewardAdPanel : public KZUIScenePanel, public rt::Singleton<KZUISuddenRewardAdPanel> {
public:
    rt::UiImage* bgImg = nullptr;                                    // child "Bg"
    KZUISuddenRewardAdContentContainer* contentContainer = nullptr;  // child "Content Container"

    void Create() override;
    void Show() override;
    void Hide(bool removeShownScenePanelStack) override;
};
