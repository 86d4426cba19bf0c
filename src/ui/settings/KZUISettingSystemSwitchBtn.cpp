/*
 * Holds the mute flag and shows the matching sprite. The image does not follow isMute by itself,
 * so a change to the flag needs an UpdateSprite after it.
 */
#include "ui/settings/KZUISettingSystemSwitchBtn.h"

#include "platform/scene/Node.h"
#include "platform/ui/UiImage.h"

void KZUISettingSystemSwitchBtn::Create(bool muted) {
    if (img == nullptr) img = GetNode()->GetComponent<rt::UiImage>();
    isMute = muted;
    UpdateSprite();
}

void KZUISettingSystemSwitchBtn::UpdateSprite() {
    if (img != nullptr) img->sprite = isMute ? turnOffSprite : turnOnSprite;
}
