#include "ui/home/KZUIHomeMenuCharacterBtn.h"

#include "services/KZSoundFXManager.h"
#include "ui/KZUIContainer.h"
#include "ui/KZUIScenePanel.h"

void KZUIHomeMenuCharacterBtn::OnClick() {
    KZUIContainer* container = KZUIContainer::Instance();
    KZUIScenePanel* characters = container != nullptr ? container->characterPanel : nullptr;
    if (characters == nullptr || characters->IsShown()) return;
    // The home screen stays on the stack, so back navigation returns to it.
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
    container->HideLastShownScenePanel(false);
    characters->Show();
}
