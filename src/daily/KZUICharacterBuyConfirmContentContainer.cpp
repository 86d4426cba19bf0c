/*
 * Adds the Yes button to the base card, whose icon and highlight are looked up first.
 */
#include "daily/KZUICharacterBuyConfirmContentContainer.h"

#include "daily/KZUICharacterBuyConfirmYesBtn.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"

void KZUICharacterBuyConfirmContentContainer::Create() {
    KZUICharacterCardContent::Create();
    if (rt::Node* yes = GetNode()->Find("Content/Yes Btn"))
        buyConfirmYesBtn = yes->GetComponent<KZUICharacterBuyConfirmYesBtn>();
    if (buyConfirmYesBtn == nullptr) {
        rt::Log::Error(GetNode()->Path() +
                       ": the confirmation card has no \"Content/Yes Btn\" (KZUICharacterBuyConfirmYesBtn)");
        // The pointer stays null, and the panel checks it before setting a price.
        return;
    }
    buyConfirmYesBtn->Create();
}
