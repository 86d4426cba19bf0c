/*
 * Switches the music mute: Create takes the flag from KZDataManager, and a tap flips it and passes
 * the new value to both KZDataManager and KZBGMManager.
 */
#include "ui/settings/KZUISettingSystemBGMBtn.h"

#include "data/KZDataManager.h"
#include "services/KZBGMManager.h"
#include "services/KZSoundFXManager.h"

void KZUISettingSystemBGMBtn::Create() {
    KZDataManager* data = KZDataManager::Instance();
    // Without a data manager the switch starts as not muted.
    KZUISettingSystemSwitchBtn::Create(data != nullptr && data->GetBGMMute());
}

void KZUISettingSystemBGMBtn::OnClick() {
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
    isMute = !isMute;
    if (KZDataManager* data = KZDataManager::Instance()) data->SetBGMMute(isMute);
    if (KZBGMManager* bgm = KZBGMManager::Instance()) bgm->SetMute(isMute);
    UpdateSprite();
}
