/*
 * Shows the player's name from the game service and, on a click, asks the service to take a newly
 * made one. After a change the name is read back from the service, so the row shows what the
 * service holds.
 */
#include "ui/settings/KZUISettingPlayerNameBtn.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/services/GameServicePlatform.h"
#include "platform/services/GameServicePlayer.h"
#include "platform/ui/Text.h"
#include "services/KZSoundFXManager.h"

void KZUISettingPlayerNameBtn::OnEnable() {
    UpdateNameText();
}

void KZUISettingPlayerNameBtn::UpdateNameText() {
    // Looked up once and kept; while the text is not found, the next call tries again.
    if (nameText == nullptr && GetNode()->Parent() != nullptr)
        if (rt::Node* name = GetNode()->Parent()->Find("Name")) nameText = name->GetComponent<rt::Text>();
    if (nameText == nullptr) return;
    const rt::GameServicePlatform* service = rt::GameServicePlatform::Current();
    const std::string name = service != nullptr ? service->LocalPlayerDisplayName() : std::string();
    nameText->SetText(name.empty() ? "-" : name);
}

void KZUISettingPlayerNameBtn::OnClick() {
    rt::GameServicePlatform* service = rt::GameServicePlatform::Current();
    KZSoundFXManager* sfx = KZSoundFXManager::Instance();
    // The order matters: a new name is sent only once the service is known to be there and signed
    // in, and its refusal counts as failure.
    if (service == nullptr || !service->IsSignedIn() ||
        !service->SetLocalPlayerDisplayName(rt::GameServicePlayer::NewFriendlyName())) {
        // Not signed in (or a service that keeps its own names): nothing to rename.
        if (sfx != nullptr) sfx->PlaySoundUIClickWarning();
        return;
    }
    if (sfx != nullptr) sfx->PlaySoundUIClickNormal();
    UpdateNameText();
}
