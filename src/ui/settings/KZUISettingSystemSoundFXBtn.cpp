/*
 * Switches the sound effects mute: Create takes the flag from KZDataManager, and a tap flips it
 * and passes it to KZDataManager and KZSoundFXManager.
 */
#include "ui/settings/KZUISettingSystemSoundFXBtn.h"

#include "data/KZDataManager.h"
#include "services/KZSoundFXManager.h"

void KZUISettingSystemSoundFXBtn::Create() {
    KZDataManager* data = KZDataManager::Instance();
    KZUISettingSystemSwitchBtn::Create(data != nullptr && data->GetSoundFXMute());
}

void KZUISettingSystemSoundFXBtn::OnClick() {
    isMute = !isMute;
    if (KZDataManager* data = KZDataManager::Instance()) data->SetSoundFXMute(isMute);
    KZSoundFXManager* sfx = KZSoundFXManager::Instance();
    // Has to come before the click below, which would otherwise be asked for while the effects are
    // still muted.
    if (sfx != nullptr) sfx->SetMute(isMute);
    UpdateSprite();
    // Heard exactly when the effects are on: only after switching them on.
    if (!isMute && sfx != nullptr) sfx->PlaySoundUIClickNormal();
}
