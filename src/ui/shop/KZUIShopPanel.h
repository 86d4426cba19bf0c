#pragma once
// The shop: free coins for watching a rewarded video. Opened from the navigation bar's shop
// button (which hides while the shop is open) and left with the back button.
#include "platform/core/Singleton.h"
#include "ui/KZUIScenePanel.h"

namespace rt {
class UiImage;
}  // namespace rt
class KZUIShopCoinRewardVideoBtn;

class KZUIShopPanel : public KZUIScenePanel, public rt::Singleton<KZUIShopPanel> {
public:
    rt::UiImage* bgImg = nullptr;  // child "Bg"
    // The coins-by-video button, set in the scene; shown and hidden with the panel.
    KZUIShopCoinRewardVideoBtn* coinRewardVideoBtn = nullptr;

    void Create() override;
    void Show() override;
    void Hide(bool removeShownScenePanelStack) override;
};
