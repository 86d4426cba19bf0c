/*
 * Plays the click and passes on a setting's key, not an address, so the link can change without
 * this code.
 */
#include "ui/settings/KZUIRateUsBtn.h"

#include "services/KZSoundFXManager.h"
#include "ui/home/KZUIKAZEMOSiteBtn.h"

void KZUIRateUsBtn::OnClick() {
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
    KZUIKAZEMOSiteBtn::OpenLinkSetting(StoreUrlSettingKey);
}
