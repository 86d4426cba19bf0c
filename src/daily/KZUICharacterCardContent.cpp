/*
 * Finds the card's icon and highlight once, then sets the icon and switches the highlight as the
 * card is shown and hidden.
 */
#include "daily/KZUICharacterCardContent.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiImage.h"
#include "ui/KZUIFocusEffectBg.h"

void KZUICharacterCardContent::Create() {
    rt::Node* node = GetNode();
    if (rt::Node* icon = node->Find("Content/Character Icon"))
        characterIconImg = icon->GetComponent<rt::UiImage>();
    if (rt::Node* focus = node->Find("Content/Character Focus Effect Bg"))
        characterFocusEffectBg = focus->GetComponent<KZUIFocusEffectBg>();
    // A missing part is logged but does not stop the card: Show and Hide check each pointer and
    // work with what was found.
    if (characterIconImg == nullptr || characterFocusEffectBg == nullptr)
        rt::Log::Error(
            node->Path() +
            ": the card needs \"Content/Character Icon\" (Image) and \"Content/Character Focus Effect "
            "Bg\" (KZUIFocusEffectBg)");
}

void KZUICharacterCardContent::Show(const rt::Sprite& characterSprite) {
    if (characterIconImg != nullptr) characterIconImg->sprite = characterSprite;
    if (characterFocusEffectBg != nullptr) characterFocusEffectBg->Show();
}

void KZUICharacterCardContent::Hide() {
    // The icon keeps its sprite while hidden; the next Show replaces it.
    if (characterFocusEffectBg != nullptr) characterFocusEffectBg->Hide();
}
