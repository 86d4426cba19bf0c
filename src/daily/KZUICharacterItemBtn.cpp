/*
 * Runs one cell of the character grid, from filling it with a character to answering a tap. Show
 * binds the cell to a character and sets lock, price and tick from its ownership; Selected and
 * Unselected then move the tick, and Selected also dresses the player's character and saves the
 * choice. OnClick does not call Selected itself: it passes an owned character to the scroll view,
 * and sends one not yet owned either to the shop or to the purchase confirmation, depending on the
 * balance.
 */
#include "daily/KZUICharacterItemBtn.h"

#include "daily/KZUICharacterBuyConfirmPanel.h"
#include "daily/KZUICharacterPanel.h"
#include "daily/KZUICharacterScrollView.h"
#include "data/KZDataManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/KZSoundFXManager.h"
#include "ui/KZUIContainer.h"
#include "ui/navi/KZUINaviCoinContainer.h"
#include "ui/navi/KZUINaviShopBtn.h"
#include "world/KZTDCharacter.h"
#include "world/KZTDUserContainer.h"

void KZUICharacterItemBtn::Create() {
    rt::Node* node = GetNode();
    node->SetLocalScale(glm::vec3(1.0f));
    borderImg = node->GetComponent<rt::UiImage>();
    if (rt::Node* image = node->Find("Image")) characterImg = image->GetComponent<rt::UiImage>();
    lockObj = node->Find("Lock Container");
    if (rt::Node* price = node->Find("Lock Container/Price")) priceText = price->GetComponent<rt::Text>();
    selectIcon = node->Find("Select Icon");
    // A missing part is logged here and its pointer stays null; the other methods test the
    // pointers, so an incomplete cell still works with the parts it has.
    if (borderImg == nullptr || characterImg == nullptr || lockObj == nullptr || priceText == nullptr ||
        selectIcon == nullptr)
        rt::Log::Error(node->Path() +
                       ": a character button needs its own Image and the children \"Image\" (Image), \"Lock "
                       "Container\", \"Lock Container/Price\" (Text) and \"Select Icon\"");
    if (selectIcon != nullptr) selectIcon->SetActive(false);
}

// A cell can be filled again with another character, so the active state, lock and tick left by
// earlier use are set anew here. The character data is kept as a pointer and must outlive its use
// by the cell.
void KZUICharacterItemBtn::Show(KZCharacterData* _characterData, const std::string& _characterName,
                                int characterPrice) {
    characterData = _characterData;
    characterName = _characterName;
    GetNode()->SetActive(true);
    if (borderImg != nullptr) borderImg->color = glm::vec4(1.0f);
    if (characterImg != nullptr && characterData != nullptr) characterImg->sprite = characterData->sprite;
    // A cell without character data counts as not owned and shows its lock.
    const bool owned = characterData != nullptr && characterData->isPurchased;
    if (lockObj != nullptr) lockObj->SetActive(!owned);
    // The text sits inside the lock container, so an owned character's cell can keep an old price
    // unseen. A price of 300 reads "300 x".
    if (!owned && priceText != nullptr) priceText->SetText(std::to_string(characterPrice) + " x");
    if (selectIcon != nullptr) selectIcon->SetActive(false);
}

void KZUICharacterItemBtn::Hide() {
    GetNode()->SetActive(false);
}

void KZUICharacterItemBtn::Selected() {
    if (characterData != nullptr) {
        KZTDUserContainer* user = KZTDUserContainer::Instance();
        if (user != nullptr && user->character != nullptr)
            user->character->SetTexture(characterData->arrTexture, characterData->characterType);
    }
    // A character bought a moment ago is selected without another Show, so its lock has to go
    // here.
    if (lockObj != nullptr) lockObj->SetActive(false);
    if (selectIcon != nullptr) selectIcon->SetActive(true);
    if (KZDataManager* data = KZDataManager::Instance()) data->SetLastSelectedCharacter(characterName);
}

void KZUICharacterItemBtn::Unselected() {
    if (selectIcon != nullptr) selectIcon->SetActive(false);
}

void KZUICharacterItemBtn::OnClick() {
    KZUICharacterPanel* panel = KZUICharacterPanel::Instance();
    KZUICharacterScrollView* scrollView = KZUICharacterScrollView::Instance();
    KZDataManager* data = KZDataManager::Instance();
    if (panel == nullptr || scrollView == nullptr || data == nullptr || characterData == nullptr) return;
    if (characterData->isPurchased) {
        if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
        scrollView->SetSelectedItem(this, false);
        panel->SelectedItemBtn();
        return;
    }
    // The cell does not keep the price given to Show; it asks for the price of the open tab, whose
    // kind the grid is showing.
    if (data->GetCurrCoin() < panel->GetOpenedTabCharacterPrice()) {
        // Too few coins: the shop, as from the navigation bar, saying why, and the balance shakes.
        if (KZUINaviCoinContainer* coins = KZUINaviCoinContainer::Instance()) {
            if (KZUINaviShopBtn* shop = coins->GetShopBtn()) shop->OpenForCoinLack();
            coins->FocusAniCurrentCoinLack();
        }
        return;
    }
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
    // Passing false keeps the character screen on the stack of shown panels, so that it lies under
    // the confirmation card; the Yes button passes true to take its card off.
    if (KZUIContainer* container = KZUIContainer::Instance()) container->HideLastShownScenePanel(false);
    if (KZUICharacterBuyConfirmPanel* confirm = KZUICharacterBuyConfirmPanel::Instance()) confirm->Show(this);
}

// Returns a reference, so the empty sprite for a cell without data is static and outlives the
// call.
const rt::Sprite& KZUICharacterItemBtn::GetSprite() const {
    static const rt::Sprite none;
    return characterData != nullptr ? characterData->sprite : none;
}
