#pragma once
// The shop: free coins for watching a rewarded video. Opened from the navigation bar's shop
// button (which hides while the shop is open) and left with the back button. When the game sends
// the player here for want of coins, the line under the title says so instead of the usual
// subtitle, so the shop does not just appear without a reason.
#include "platform/core/Singleton.h"
#include "ui/KZUIScenePanel.h"

namespace rt {
class Node;
class UiImage;
}  // namespace rt
class KZUIShopCoinRewardVideoBtn;

class KZUIShopPanel : public KZUIScenePanel, public rt::Singleton<KZUIShopPanel> {
public:
    static constexpr float CoinLackPopSeconds = 0.3f;
    static constexpr float CoinLackPopScale = 1.3f;

    rt::UiImage* bgImg = nullptr;  // child "Bg"
    // The coins-by-video button, set in the scene; shown and hidden with the panel.
    KZUIShopCoinRewardVideoBtn* coinRewardVideoBtn = nullptr;
    rt::Node* subtitleObj = nullptr;  // child "Subtitle"
    rt::Node* coinLackObj = nullptr;  // child "Coin Lack": "Not enough coins"

    void Create() override;
    // Opens with the usual subtitle.
    void Show() override;
    void Hide(bool removeShownScenePanelStack) override;
    // The shop has just opened because the player could not pay: the line pops in.
    void ShowCoinLack();
    bool IsCoinLackShown() const;
};
