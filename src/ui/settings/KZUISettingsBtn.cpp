/*
 * Opens the settings panel on a tap and lets its icon be recoloured. Create has to run before
 * SetColor, which does nothing until the icon is known.
 */
#include "ui/settings/KZUISettingsBtn.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiImage.h"
#include "services/KZSoundFXManager.h"
#include "ui/KZUIContainer.h"
#include "ui/settings/KZUISettingsPanel.h"

void KZUISettingsBtn::Create() {
    // A repeated call, or an icon set beforehand, skips the search.
    if (iconImg != nullptr) return;
    if (rt::Node* icon = GetNode()->Find("Icon")) iconImg = icon->GetComponent<rt::UiImage>();
    if (iconImg == nullptr)
        rt::Log::Error(GetNode()->Path() + ": the settings button has no child \"Icon\" with an Image");
}

void KZUISettingsBtn::OnClick() {
    KZSoundFXManager* sfx = KZSoundFXManager::Instance();
    KZUISettingsPanel* settings = KZUISettingsPanel::Instance();
    // An open settings panel gets the warning click and nothing else; going on would hide the last
    // shown panel, which could be the settings themselves.
    if (settings == nullptr || settings->IsShown()) {
        if (sfx != nullptr) sfx->PlaySoundUIClickWarning();
        return;
    }
    if (sfx != nullptr) sfx->PlaySoundUIClickNormal();
    // Hides the current screen before the settings are shown, while it is still the last one
    // shown.
    if (KZUIContainer* container = KZUIContainer::Instance()) container->HideLastShownScenePanel(false);
    settings->Show();
}

void KZUISettingsBtn::SetColor(const glm::vec4& color) {
    if (iconImg != nullptr) iconImg->color = color;
}
