/*
 * A click plays the sound, asks the game service, if there is one, to sign out, and deactivates
 * the button's node either way.
 */
#include "ui/settings/KZUIGameServiceSignOutBtn.h"

#include "platform/scene/Node.h"
#include "services/KZGameServiceManager.h"
#include "services/KZSoundFXManager.h"

void KZUIGameServiceSignOutBtn::OnClick() {
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
    if (KZGameServiceManager* service = KZGameServiceManager::Instance()) service->SignOut();
    GetNode()->SetActive(false);
}
