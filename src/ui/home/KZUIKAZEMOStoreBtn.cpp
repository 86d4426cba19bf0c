/*
 * Reports the tap, plays the click sound and opens the link through the site button's lookup with
 * its own key; the static opener needs no instance.
 */
#include "ui/home/KZUIKAZEMOStoreBtn.h"

#include "services/KZAnalyticsManager.h"
#include "services/KZSoundFXManager.h"
#include "ui/home/KZUIKAZEMOSiteBtn.h"

void KZUIKAZEMOStoreBtn::OnClick() {
    if (KZAnalyticsManager* analytics = KZAnalyticsManager::Instance()) analytics->ClickKAZEMOStore();
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
    OpenStudioStorePage();
}

void KZUIKAZEMOStoreBtn::OpenStudioStorePage() {
    KZUIKAZEMOSiteBtn::OpenLinkSetting(StoreUrlSettingKey);
}
