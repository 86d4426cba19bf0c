#include "ui/settings/KZUISettingSystemSoundFXBtn.h"

#include "data/KZDataManager.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiImage.h"
#include "services/KZSoundFXManager.h"

void KZUISettingSystemSoundFXBtn::Create() {
    if (img == nullptr) img = GetNode()->GetComponent<rt::UiImage>();
    if (KZDataManager* data = KZDataManager::Instance()) isMute = data->GetSoundFXMute();
    UpdateSprite();
}

void KZUISettingSystemSoundFXBtn::OnClick() {
    isMute = !isMute;
    if (KZDataManager* data = KZDataManager::Instance()) data->SetSoundFXMute(isMute);
    KZSoundFXManager* sfx = KZSoundFXManager::Instance();
    if (sfx != nullptr) sfx->SetMute(isMute);
    UpdateSprite();
    // Heard exactly when the effects are on: only after switching them on.
    if (!isMute && sfx != nullptr) sfx->PlaySoundUIClickNormal();
}

void KZUISettingSystemSoundFXBtn::UpdateSprite() {
    if (img != nullptr) img->sprite = isMute ? turnOffSprite : turnOnSprite;
}
