/*
 * Swaps the settings screen for the language screen on a tap, skipping a step whose singleton is
 * absent.
 */
#include "ui/settings/KZUISettingLanguageBtn.h"

#include "services/KZSoundFXManager.h"
#include "ui/KZUIContainer.h"
#include "ui/settings/KZUILanguagePanel.h"

void KZUISettingLanguageBtn::OnClick() {
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
    // Done before the language panel's Show, while the settings are still the last shown panel.
    if (KZUIContainer* container = KZUIContainer::Instance()) container->HideLastShownScenePanel(false);
    if (KZUILanguagePanel* language = KZUILanguagePanel::Instance()) language->Show();
}
