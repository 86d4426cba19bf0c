/*
 * Draws a random gift of coins for each showing and pays it out on a tap, with the active flag of
 * the button's cover as the mark that it is taken. Create has to run before Show, because it
 * records the button colours that Show puts back. The amount drawn in Show is kept in
 * addCoinCount, so the tap pays exactly what the label says.
 */
#include "ui/result/KZUIResultLureCoinFreeContainer.h"

#include <string>

#include "data/KZDataManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/KZSoundFXManager.h"
#include "ui/KZUIFocusEffectBg.h"
#include "ui/navi/KZUINaviCoinContainer.h"

namespace {
// The share of the sudden reward's minimum that the gift is, by player.
constexpr float NewPlayerMinShare = 0.2f;
constexpr float NewPlayerMaxShare = 0.5f;
constexpr float MinShare = 0.1f;
constexpr float MaxShare = 0.4f;

void ReportMissingCoinFreeField(const rt::Node* node, const char* field) {
    rt::Log::Error(node->Path() + ": KZUIResultLureCoinFreeContainer." + field + " is not set in the scene");
}
}  // namespace

void KZUIResultLureCoinFreeContainer::Create() {
    rt::Node* node = GetNode();
    if (coinAmountText == nullptr) ReportMissingCoinFreeField(node, "coinAmountText");
    if (coinFocusEffectBg == nullptr) ReportMissingCoinFreeField(node, "coinFocusEffectBg");
    if (btnFgGameObj == nullptr) ReportMissingCoinFreeField(node, "btnFgGameObj");
    if (btnImg == nullptr) ReportMissingCoinFreeField(node, "btnImg");
    if (btnText == nullptr) ReportMissingCoinFreeField(node, "btnText");
    // Recorded before EnuFocus can swap them for the first time.
    if (btnImg != nullptr) btnImgColor = btnImg->color;
    if (btnText != nullptr) btnTextColor = btnText->color;
    node->SetActive(false);
}

int KZUIResultLureCoinFreeContainer::DrawCoinCount(int playCountAllTime) {
    // The limit itself still counts as new: the fourth play draws from 0.2 to 0.5, the fifth from
    // 0.1 to 0.4.
    const bool isNewPlayer = playCountAllTime <= NewPlayerPlayCount;
    const float share = isNewPlayer ? rt::Random::Range(NewPlayerMinShare, NewPlayerMaxShare)
                                    : rt::Random::Range(MinShare, MaxShare);
    // The cast drops the fraction: for a minimum of 100, a share of 0.257 would give 25 coins.
    return static_cast<int>(share * static_cast<float>(KZDataManager::MinSuddenRewardADCoinCount));
}

void KZUIResultLureCoinFreeContainer::Show() {
    GetNode()->SetActive(true);
    const KZDataManager* data = KZDataManager::Instance();
    addCoinCount = DrawCoinCount(data != nullptr ? data->GetPlayCountAllTime() : 0);
    if (coinAmountText != nullptr) coinAmountText->SetText("+ " + std::to_string(addCoinCount));
    if (coinFocusEffectBg != nullptr) coinFocusEffectBg->Show();
    if (btnFgGameObj != nullptr) btnFgGameObj->SetActive(false);
    // The blinking may have stopped on swapped colours, so both are set back before it starts
    // again.
    if (btnImg != nullptr) btnImg->color = btnImgColor;
    if (btnText != nullptr) btnText->color = btnTextColor;
    StopRoutine("EnuFocus");
    StartRoutine("EnuFocus", EnuFocus());
}

rt::Routine KZUIResultLureCoinFreeContainer::EnuFocus() {
    for (;;) {
        co_await rt::Wait(FocusSwapSeconds);
        // The wait stands above this check, so a missing field makes the loop idle and not spin
        // without ever yielding.
        if (btnImg == nullptr || btnText == nullptr) continue;
        const glm::vec4 imgColor = btnImg->color;
        btnImg->color = btnText->color;
        btnText->color = imgColor;
    }
}

bool KZUIResultLureCoinFreeContainer::IsTaken() const {
    return btnFgGameObj != nullptr && btnFgGameObj->ActiveSelf();
}

void KZUIResultLureCoinFreeContainer::OnClickGetCoin() {
    KZSoundFXManager* sfx = KZSoundFXManager::Instance();
    if (IsTaken()) {
        if (sfx != nullptr) sfx->PlaySoundUIClickWarning();
        return;
    }
    KZDataManager* data = KZDataManager::Instance();
    // Checked before the cover goes up, so a tap that cannot be paid does not mark the gift as
    // taken.
    if (data == nullptr) {
        rt::Log::Error(
            "KZUIResultLureCoinFreeContainer.OnClickGetCoin: the game has no data manager to pay into");
        return;
    }
    StopRoutine("EnuFocus");
    // From here on IsTaken answers further taps with the warning sound, until the next Show lifts
    // the cover.
    if (btnFgGameObj != nullptr) btnFgGameObj->SetActive(true);
    if (sfx != nullptr) sfx->PlaySoundBuyCoin();
    data->AddCoin(addCoinCount);
    // The counter is told after the payment, so the total it gets is read once the gift has been
    // added.
    if (KZUINaviCoinContainer* coins = KZUINaviCoinContainer::Instance())
        coins->SetCoinCount(data->GetCurrCoin(), addCoinCount);
}

void KZUIResultLureCoinFreeContainer::Hide() {
    StopRoutine("EnuFocus");
    if (coinFocusEffectBg != nullptr) coinFocusEffectBg->Hide();
    GetNode()->SetActive(false);
}
