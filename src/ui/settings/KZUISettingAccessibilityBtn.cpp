/*
 * A click first hides the screen shown last through the container, then shows the accessibility
 * screen; either step is skipped when its instance is missing.
 */
#include "ui/settings/KZUISettingAccessibilityBtn.h"

#include "services/KZSoundFXManager.h"
#include "ui/KZUIContainer.h"
#include "ui/settings/KZUIAccessibilityPanel.h"

void KZUISettingAccessibilityBtn::OnClick() {
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
    if (KZUIContainer* container = KZUIContainer::Instance()) container->HideLastShownScenePanel(false);
    if (KZUIAccessibilityPanel* panel = KZUIAccessibilityPanel::Instance()) panel->Show();
}
