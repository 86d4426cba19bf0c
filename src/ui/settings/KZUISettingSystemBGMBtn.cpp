#include "ui/settings/KZUISettingSystemBGMBtn.h"

#include "data/KZDataManager.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiImage.h"
#include "services/KZBGMManager.h"
#include "services/KZSoundFXManager.h"

void KZUISettingSystemBGMBtn::Create() {
    if (img == nullptr) img = GetNode()->GetComponent<rt::UiImage>();
    if (KZDataManager* data = KZDataManager::Instance()) isMute = data->GetBGMMute();
    UpdateSprite();
}

void KZUISettingSystemBGMBtn::OnClick() {
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
    isMute = !isMute;
    if (KZDataManager* data = KZDataManager::Instance()) data->SetBGMMute(isMute);
    if (KZBGMManager* bgm = KZBGMManager::Instance()) bgm->SetMute(isMute);
    UpdateSprite();
}

void KZUISettingSystemBGMBtn::UpdateSprite() {
    if (img != nullptr) img->sprite = isMute ? turnOffSprite : turnOnSprite;
}
