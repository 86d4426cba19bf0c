/*
 * Pops the shop button in and out by scale, opens the shop in place of the current panel and
 * shakes the button as a cue. The node's active flag tells Show and Hide whether there is anything
 * to do, and Hide clears it once the shrink has ended, so the button stays visible until then. The
 * tweens run unscaled, so slowed or paused game time does not hold them up.
 */
#include "ui/navi/KZUINaviShopBtn.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiImage.h"
#include "services/KZSoundFXManager.h"
#include "ui/KZUIContainer.h"
#include "ui/KZUIScenePanel.h"
#include "ui/shop/KZUIShopPanel.h"

void KZUINaviShopBtn::Create() {
    // An icon that is already set is kept, so a second call does nothing.
    if (iconImg != nullptr) return;
    if (rt::Node* icon = GetNode()->Find("Icon")) iconImg = icon->GetComponent<rt::UiImage>();
    if (iconImg == nullptr)
        rt::Log::Error(GetNode()->Path() + ": the shop button has no child \"Icon\" with an Image");
}

void KZUINaviShopBtn::Show() {
    rt::Node* node = GetNode();
    if (node->ActiveSelf()) return;
    node->SetActive(true);
    rt::Tween::Scale(node, glm::vec3(1.0f), PopSeconds).SetEase(rt::Ease::OutElastic).SetUnscaled();
}

void KZUINaviShopBtn::Hide() {
    rt::Node* node = GetNode();
    if (!node->ActiveSelf()) return;
    rt::Tween::CancelOwner(node);
    rt::Tween::Scale(node, glm::vec3(0.0f), PopSeconds)
        .SetEase(rt::Ease::InBack)
        .SetUnscaled()
        .OnComplete([node] { node->SetActive(false); });
}

void KZUINaviShopBtn::OnClick() {
    KZUIContainer* container = KZUIContainer::Instance();
    KZUIScenePanel* shop = container != nullptr ? container->shopPanel : nullptr;
    // Without a shop screen in the game the tap is refused like one on the open shop.
    if (shop == nullptr || shop->IsShown()) {
        if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickWarning();
        return;
    }
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
    // The container cannot be null here, since shop came from it. Hiding comes before Show so that
    // it acts on the panel below and not on the shop; false keeps that panel on the stack for
    // going back.
    container->HideLastShownScenePanel(false);
    shop->Show();
}

void KZUINaviShopBtn::OpenForCoinLack() {
    // With the shop already open this just plays the warning sound, and the coin message below is
    // still shown.
    OnClick();
    KZUIShopPanel* shop = KZUIShopPanel::Instance();
    if (shop != nullptr && shop->IsShown()) shop->ShowCoinLack();
}

void KZUINaviShopBtn::FocusAniCurrentCoinLack() {
    rt::Node* node = GetNode();
    // A shake still running is stopped and the angle set back to zero, so a repeated cue starts
    // from an upright button instead of adding to the old tilt.
    if (uniqueIdFocusLackCoinShopBtn != -1) rt::Tween::Cancel(uniqueIdFocusLackCoinShopBtn);
    node->SetLocalEulerAngles(glm::vec3(0.0f));
    uniqueIdFocusLackCoinShopBtn = rt::Tween::RotateZ(node, ShakeToDegrees, ShakeSeconds)
                                       .SetFrom(ShakeFromDegrees)
                                       .SetEase(rt::Ease::Shake)
                                       .SetUnscaled()
                                       .SetLoopRestart(ShakePlays)
                                       .OnComplete([this, node] {
                                           // Back to -1, which marks that no shake is running and
                                           // there is nothing to cancel.
                                           uniqueIdFocusLackCoinShopBtn = -1;
                                           node->SetLocalEulerAngles(glm::vec3(0.0f));
                                       })
                                       .Id();
}

void KZUINaviShopBtn::SetColor(const glm::vec4& color) {
    if (iconImg != nullptr) iconImg->color = color;
}
