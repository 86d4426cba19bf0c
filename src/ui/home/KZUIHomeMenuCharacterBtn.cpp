#include "ui/home/KZUIHomeMenuCharacterBtn.h"

#include "ui/KZUIContainer.h"
#include "ui/KZUIScenePanel.h"

void KZUIHomeMenuCharacterBtn::OnClick() {
    KZUIContainer* container = KZUIContainer::Instance();
    KZUIScenePanel* characters = container != nullptr ? container->characterPanel : nullptr;
    if (characters == nullptr || characters->IsShown()) return;
    // (The normal click plays here once the game has its sound effects.) The home screen stays on
    // the stack, so back navigation returns to it.
    container->HideLastShownScenePanel(false);
    characters->Show();
}
