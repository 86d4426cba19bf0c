/*
 * Opens the confirmation card for a tapped character button and gives the Yes button its price.
 */
#include "daily/KZUICharacterBuyConfirmPanel.h"

#include "daily/KZUICharacterBuyConfirmContentContainer.h"
#include "daily/KZUICharacterBuyConfirmYesBtn.h"
#include "daily/KZUICharacterItemBtn.h"
#include "daily/KZUICharacterPanel.h"

void KZUICharacterBuyConfirmPanel::Create() {
    KZUICharacterCardPanel::Create();
    // Null when the screen has no card or one of another type; Show then skips the price.
    contentContainer = dynamic_cast<KZUICharacterBuyConfirmContentContainer*>(cardContent);
}

void KZUICharacterBuyConfirmPanel::Show(KZUICharacterItemBtn* _selectedItemBtn) {
    selectedItemBtn = _selectedItemBtn;
    // Without a button the card gets an empty sprite.
    ShowCard(selectedItemBtn != nullptr ? selectedItemBtn->GetSprite() : rt::Sprite{});
    if (contentContainer != nullptr && contentContainer->buyConfirmYesBtn != nullptr)
        if (const KZUICharacterPanel* panel = KZUICharacterPanel::Instance())
            contentContainer->buyConfirmYesBtn->SetPrice(panel->GetOpenedTabCharacterPrice());
}
