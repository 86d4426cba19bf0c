/*
 * Makes the shop's and the sudden offer's components known to the registry by name, with the
 * panels' base class, the click handlers and the one pointer that the scene fills in.
 */
#include "ui/shop/ShopTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "ui/KZUIScenePanel.h"
#include "ui/shop/KZUIShopCoinRewardVideoBtn.h"
#include "ui/shop/KZUIShopPanel.h"
#include "ui/shop/KZUISuddenRewardAdContentContainer.h"
#include "ui/shop/KZUISuddenRewardAdPanel.h"
#include "ui/shop/KZUISuddenRewardAdVideoBtn.h"

void RegisterShopTypes(rt::TypeRegistry& registry) {
    // Only coinRewardVideoBtn is listed as a field, because the panel's Create finds bgImg by
    // child name but expects this pointer to be set already.
    registry.Register<KZUIShopPanel>("KZUIShopPanel")
        .Inherit<KZUIScenePanel>()
        .Field("coinRewardVideoBtn", &KZUIShopPanel::coinRewardVideoBtn);
    registry.Register<KZUIShopCoinRewardVideoBtn>("KZUIShopCoinRewardVideoBtn")
        .Handler("OnClick", &KZUIShopCoinRewardVideoBtn::OnClick);
    registry.Register<KZUISuddenRewardAdPanel>("KZUISuddenRewardAdPanel").Inherit<KZUIScenePanel>();
    registry.Register<KZUISuddenRewardAdContentContainer>("KZUISuddenRewardAdContentContainer");
    registry.Register<KZUISuddenRewardAdVideoBtn>("KZUISuddenRewardAdVideoBtn")
        .Handler("OnClick", &KZUISuddenRewardAdVideoBtn::OnClick);
}
