/*
 * Sells a continue for coins and sends the player towards the shop when the coins run short. Show
 * writes the price and sets the cover from the run's continue count; OnClick then reads the cover
 * as its own record of whether a continue is still on offer. A click therefore relies on the Show
 * before it, not on a new look at the count. The coins are taken first, and the run resumes after
 * that payment has succeeded.
 */
#include "ui/result/KZUIResultContinueCoinBtn.h"

#include <string>

#include "data/KZDataManager.h"
#include "flow/KZGameManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "services/KZSoundFXManager.h"
#include "ui/navi/KZUINaviCoinContainer.h"
#include "ui/navi/KZUINaviShopBtn.h"

void KZUIResultContinueCoinBtn::Create() {
    KZUIResultFadeBtn::Create();
    rt::Node* node = GetNode();
    if (rt::Node* amount = node->Find("Coin Amount")) coinAmountText = amount->GetComponent<rt::Text>();
    if (coinAmountText == nullptr)
        rt::Log::Error(node->Path() + ": the continue coin button has no child \"Coin Amount\" with a Text");
    fgGameObj = node->Find("Fg");
    if (fgGameObj == nullptr)
        rt::Log::Error(node->Path() + ": the continue coin button has no child \"Fg\" (its cover)");
}

bool KZUIResultContinueCoinBtn::IsCovered() const {
    return fgGameObj != nullptr && fgGameObj->ActiveSelf();
}

void KZUIResultContinueCoinBtn::Show(float delay) {
    KZUIResultFadeBtn::Show(delay);
    const KZDataManager* data = KZDataManager::Instance();
    if (coinAmountText != nullptr && data != nullptr)
        coinAmountText->SetText(std::to_string(data->GetContinueCoinCount()));
    const KZGameManager* game = KZGameManager::Instance();
    // A continueCount of 0 leaves the button open and 1 or more covers it. Without a game manager
    // the cover stays off, and OnClick stops at its own check.
    if (fgGameObj != nullptr) fgGameObj->SetActive(game != nullptr && game->continueCount > 0);
}

void KZUIResultContinueCoinBtn::OnClick() {
    KZSoundFXManager* sfx = KZSoundFXManager::Instance();
    if (IsCovered()) {
        if (sfx != nullptr) sfx->PlaySoundUIClickWarning();
        return;
    }
    KZDataManager* data = KZDataManager::Instance();
    KZGameManager* game = KZGameManager::Instance();
    if (data == nullptr || game == nullptr) {
        rt::Log::Error(
            "KZUIResultContinueCoinBtn.OnClick: the game has no data or game manager to continue with");
        return;
    }
    KZUINaviCoinContainer* coins = KZUINaviCoinContainer::Instance();
    // Read ahead of the payment, so the game manager and the coin counter both get the price that
    // stood at the click.
    const int price = data->GetContinueCoinCount();
    // Check and payment in one call: false means that the continue was not bought, and the code
    // falls through to the shop.
    if (data->ContinueByUsingCoin()) {
        if (sfx != nullptr) sfx->PlaySoundBuyCoin();
        game->ContinuePlayState(price);
        if (coins != nullptr) coins->SetCoinCount(data->GetCurrCoin(), -price);
        return;
    }
    // Too few coins: the shop opens above the result screen, as from the navigation bar (the shop
    // button opens nothing while the game has no shop screen), says why, and the coin counter
    // pulses.
    if (coins != nullptr) {
        if (KZUINaviShopBtn* shop = coins->GetShopBtn()) shop->OpenForCoinLack();
        coins->FocusAniCurrentCoinLack();
    }
}
