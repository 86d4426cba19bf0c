/*
 * Carries out the purchase offered on the confirmation card. SetPrice gives the button its price,
 * and OnClick takes the character from the confirmation panel's selectedItemBtn, checks ownership
 * and balance again, and then runs the purchase as one fixed sequence: close the card, pay,
 * report, wear the character, offer to share, count the balance down. The steps after the payment
 * read the player data again, so they depend on BuyCharacter having run before them.
 */
#include "daily/KZUICharacterBuyConfirmYesBtn.h"

#include <string>

#include "daily/KZUICharacterBuyConfirmPanel.h"
#include "daily/KZUICharacterItemBtn.h"
#include "daily/KZUICharacterPanel.h"
#include "daily/KZUICharacterScrollView.h"
#include "daily/KZUICharacterUnlockSharePanel.h"
#include "data/KZDataManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/services/GameService.h"
#include "platform/ui/Text.h"
#include "services/KZAnalyticsManager.h"
#include "services/KZSoundFXManager.h"
#include "ui/KZUIContainer.h"
#include "ui/navi/KZUINaviCoinContainer.h"

void KZUICharacterBuyConfirmYesBtn::Create() {
    if (rt::Node* price = GetNode()->Find("Price")) priceText = price->GetComponent<rt::Text>();
    if (priceText == nullptr)
        rt::Log::Error(GetNode()->Path() + ": the Yes button has no child \"Price\" with a Text");
}

// The stored number is the one that OnClick compares with the balance and charges, so the label
// and the payment cannot differ.
void KZUICharacterBuyConfirmYesBtn::SetPrice(int _price) {
    characterPrice = _price;
    if (priceText != nullptr) priceText->SetText(std::to_string(_price));
}

void KZUICharacterBuyConfirmYesBtn::OnClick() {
    KZUICharacterBuyConfirmPanel* confirm = KZUICharacterBuyConfirmPanel::Instance();
    KZDataManager* data = KZDataManager::Instance();
    KZUICharacterItemBtn* item = confirm != nullptr ? confirm->selectedItemBtn : nullptr;
    // These checks come before the first side effect: a click without a character or player data
    // plays no sound and leaves the card open.
    if (item == nullptr || item->characterData == nullptr || data == nullptr) {
        rt::Log::Error("KZUICharacterBuyConfirmYesBtn.OnClick: there is no character being bought");
        return;
    }
    // A second tap while the card fades out, or a balance that fell since the card opened (a
    // cloud load), buys nothing.
    if (item->characterData->isPurchased || data->GetCurrCoin() < characterPrice) {
        // A balance equal to the price is enough: with a price of 300, 300 coins go on to the
        // purchase and 299 end here.
        rt::Log::Warning("KZUICharacterBuyConfirmYesBtn.OnClick: \"" + item->GetCharacterName() +
                         "\" is owned already or the balance is below " + std::to_string(characterPrice));
        return;
    }
    const KZCharacterType kind = item->characterData->characterType;
    const std::string name = item->GetCharacterName();

    // 1. The unlock sound.
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundCharacterUnlock();
    // 2. The card leaves the stack; the character screen stays hidden under it.
    if (KZUIContainer* container = KZUIContainer::Instance()) container->HideLastShownScenePanel(true);
    // 3. Pay and own.
    data->BuyCharacter(kind, name, characterPrice);
    // 4. The kind's collection achievement.
    const int unlocked = data->GetUnlockedCharacterCount(kind);
    // The count above is taken after the purchase, so the achievement is submitted with the new
    // character included.
    rt::GameService& service = data->GetGameService();
    switch (kind) {
        case KZCharacterType::Face:
            service.SubmitAchievementFaceUnlock(unlocked);
            break;
        case KZCharacterType::Flag:
            service.SubmitAchievementFlagUnlock(unlocked);
            break;
        default:
            service.SubmitAchievementPatternUnlock(unlocked);
            break;
    }
    // 5. Analytics.
    if (KZAnalyticsManager* analytics = KZAnalyticsManager::Instance()) analytics->BuyCharacter(name);
    // 6. and 7. The count, and the new character worn at once.
    KZUICharacterPanel* panel = KZUICharacterPanel::Instance();
    // This also makes the open tab the selected one, so the next Show of the character screen
    // treats it as the tab of the character worn. The coin display at the end gets the balance
    // after payment and the change as a negative number: 1000 coins and a price of 300 give 700
    // and -300.
    if (panel != nullptr) panel->AddPurchasedItemCountText();
    if (KZUICharacterScrollView* scrollView = KZUICharacterScrollView::Instance())
        scrollView->SetSelectedItem(item, true);
    // 8. The share offer.
    if (KZUICharacterUnlockSharePanel* share = KZUICharacterUnlockSharePanel::Instance())
        share->Show(item->GetSprite());
    // 9. The balance counts down.
    if (KZUINaviCoinContainer* coins = KZUINaviCoinContainer::Instance())
        coins->SetCoinCount(data->GetCurrCoin(), -characterPrice);
}
