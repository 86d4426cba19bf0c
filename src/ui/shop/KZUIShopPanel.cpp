/*
 * Opens and closes the shop and keeps the navigation bar's shop button in step with it. Create
 * looks up the children once and tolerates missing ones, so the later methods test each pointer
 * before use. Show puts the usual subtitle back on every opening; ShowCoinLack swaps it for the
 * want-of-coins line and therefore has to come after Show, which would otherwise undo it.
 */
#include "ui/shop/KZUIShopPanel.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiImage.h"
#include "ui/KZUIContainer.h"
#include "ui/navi/KZUINaviCoinContainer.h"
#include "ui/navi/KZUINaviContainer.h"
#include "ui/navi/KZUINaviShopBtn.h"
#include "ui/shop/KZUIShopCoinRewardVideoBtn.h"

namespace {
KZUINaviShopBtn* NaviShopBtn() {
    KZUINaviCoinContainer* coins = KZUINaviCoinContainer::Instance();
    return coins != nullptr ? coins->GetShopBtn() : nullptr;
}
}  // namespace

void KZUIShopPanel::Create() {
    KZUIScenePanel::Create();
    if (rt::Node* bg = GetNode()->Find("Bg")) bgImg = bg->GetComponent<rt::UiImage>();
    if (bgImg != nullptr) {
        if (KZUIContainer* container = KZUIContainer::Instance()) bgImg->color = container->GetPanelBgColor();
    } else {
        rt::Log::Error(GetNode()->Path() + ": the shop has no child \"Bg\" with an Image");
    }
    if (coinRewardVideoBtn != nullptr) {
        coinRewardVideoBtn->Create();
    } else {
        rt::Log::Error(GetNode()->Path() + ": the shop has no coins-by-video button (coinRewardVideoBtn)");
    }
    subtitleObj = GetNode()->Find("Subtitle");
    coinLackObj = GetNode()->Find("Coin Lack");
    if (coinLackObj == nullptr)
        rt::Log::Error(
            GetNode()->Path() +
            ": the shop has no child \"Coin Lack\"; sent here for want of coins, it cannot say so");
    else
        coinLackObj->SetActive(false);
}

void KZUIShopPanel::Show() {
    KZUIScenePanel::Show();
    if (coinLackObj != nullptr) {
        // A pop still running from the last visit is dropped before its line is hidden.
        rt::Tween::CancelOwner(coinLackObj);
        coinLackObj->SetActive(false);
    }
    if (subtitleObj != nullptr) subtitleObj->SetActive(true);
    if (KZUINaviContainer* navi = KZUINaviContainer::Instance()) navi->ShowBackBtn();
    if (KZUINaviShopBtn* shopBtn = NaviShopBtn()) shopBtn->Hide();
    if (coinRewardVideoBtn != nullptr) coinRewardVideoBtn->Show();
}

void KZUIShopPanel::Hide(bool removeShownScenePanelStack) {
    KZUIScenePanel::Hide(removeShownScenePanelStack);
    if (KZUINaviShopBtn* shopBtn = NaviShopBtn()) shopBtn->Show();
    if (coinRewardVideoBtn != nullptr) coinRewardVideoBtn->Hide();
}

void KZUIShopPanel::ShowCoinLack() {
    if (coinLackObj == nullptr) return;
    if (subtitleObj != nullptr) subtitleObj->SetActive(false);
    coinLackObj->SetActive(true);
    // Cancelling first lets a repeated call start the pop afresh: the scale jumps to 1.3 and falls
    // to 1 in 0.3 s, and OutBack carries it slightly below 1 before it settles.
    rt::Tween::CancelOwner(coinLackObj);
    coinLackObj->SetLocalScale(glm::vec3(CoinLackPopScale));
    rt::Tween::Scale(coinLackObj, glm::vec3(1.0f), CoinLackPopSeconds)
        .SetEase(rt::Ease::OutBack)
        .SetUnscaled();
}

// False when the child is missing. Hide does not switch the line off itself, the next Show does.
bool KZUIShopPanel::IsCoinLackShown() const {
    return coinLackObj != nullptr && coinLackObj->ActiveSelf();
}
