/*
 * Tints the back icon and turns a tap into a request to the game manager to navigate back. When
 * that request is refused, or there is no game manager, the tap changes no screen and the panel
 * stacks are logged.
 */
#include "ui/navi/KZUINaviBackBtn.h"

#include "flow/KZGameManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiImage.h"
#include "services/KZSoundFXManager.h"
#include "ui/KZUIContainer.h"

void KZUINaviBackBtn::Create() {
    // Once the icon is found a repeated call does nothing; after a failed search the next call
    // looks again.
    if (iconImg != nullptr) return;
    if (rt::Node* icon = GetNode()->Find("Icon")) iconImg = icon->GetComponent<rt::UiImage>();
    if (iconImg == nullptr)
        rt::Log::Error(GetNode()->Path() + ": the back button has no child \"Icon\" with an Image");
}

void KZUINaviBackBtn::OnClick() {
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
    KZGameManager* game = KZGameManager::Instance();
    // BackNavigation's result decides: true ends the tap here, false falls through to the log
    // below.
    if (game != nullptr && game->BackNavigation()) return;
    // Nothing to go back to: say what the stack holds.
    if (KZUIContainer* container = KZUIContainer::Instance()) container->LogShownScenePanelStacks();
}

void KZUINaviBackBtn::SetColor(const glm::vec4& color) {
    if (iconImg != nullptr) iconImg->color = color;
}
