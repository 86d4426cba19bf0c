#pragma once
// The settings screen: music and sound switches, the language screen and the rating button.
// It pauses a running game (without the pause overlay) from its Show until its fade-out has
// ended, unless the player went on to the language or the accessibility screen, which keep the pause. Only a
// pause it took itself ends with it: a game paused with the pause card stays paused under the card.
#include "platform/core/Singleton.h"
#include "ui/KZUIScenePanel.h"

namespace rt {
class Node;
class UiImage;
}  // namespace rt
class KZUISettingSystemBGMBtn;
class KZUISettingSystemSoundFXBtn;

class KZUISettingsPanel : public KZUIScenePanel, public rt::Singleton<KZUISettingsPanel> {
public:
    rt::UiImage* bgImg = nullptr;  // child "Bg"
    KZUISettingSystemBGMBtn* bgmBtn = nullptr;
    KZUISettingSystemSoundFXBtn* sfxBtn = nullptr;
    rt::Node* gameServiceSignOutBtnObj = nullptr;

    void Create() override;
    void Show() override;
    void Hide(bool removeShownScenePanelStack) override;
    void OnFinishHide() override;

private:
    // The settings stopped a running game when they opened, and resume it when they close.
    bool hasPausedPlay = false;
};
