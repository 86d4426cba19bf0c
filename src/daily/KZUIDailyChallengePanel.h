#pragma once
// The daily challenge screen: today's two challenge cards and the countdown to the next ones.
#include "platform/core/Singleton.h"
#include "ui/KZUIScenePanel.h"

namespace rt {
class UiImage;
}  // namespace rt
class KZUIDailyChallengeNextContainer;

class KZUIDailyChallengePanel : public KZUIScenePanel, public rt::Singleton<KZUIDailyChallengePanel> {
public:
    rt::UiImage* bgImg = nullptr;
    KZUIDailyChallengeNextContainer* nextContainer = nullptr;

    void Create() override;
    void Show() override;
    void Hide(bool removeShownScenePanelStack) override;
    void StartHomeBeginState();
};
