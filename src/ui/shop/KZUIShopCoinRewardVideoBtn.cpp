/*
 * Runs the shop button that offers coins for a reward video. The child "Fg" is both its cover and
 * its state: while it is active, a tap only warns. Show puts the cover on and starts a routine
 * that polls until a video is available and then takes the cover off. OnClick covers the button
 * again, requests the video and restarts the same routine after a delay. Create has to run first,
 * since it finds the cover.
 */
#include "ui/shop/KZUIShopCoinRewardVideoBtn.h"

#include <string>

#include "data/KZDataManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "services/KZSoundFXManager.h"
#include "ui/KZUIScreenBlockBtn.h"
#include "ui/shop/ShopRewardVideo.h"

void KZUIShopCoinRewardVideoBtn::Create() {
    rt::Node* node = GetNode();
    fgGameObj = node->Find("Fg");
    if (fgGameObj == nullptr)
        rt::Log::Error(node->Path() + ": the shop video button has no child \"Fg\" (its cover)");
    rt::Node* label = node->Find("Coin Count");
    coinCountText = label != nullptr ? label->GetComponent<rt::Text>() : nullptr;
    if (coinCountText == nullptr) {
        rt::Log::Error(node->Path() + ": the shop video button has no child \"Coin Count\" with a Text");
        return;
    }
    // "Random (5 ~ 50)": the word follows the language, the range is the game's own.
    const std::string range = " (" + std::to_string(KZDataManager::MinRewardADShopCoinCount) + " ~ " +
                              std::to_string(KZDataManager::MaxRewardADShopCoinCount) + ")";
    rt::LocalizedText* localized = label->GetComponent<rt::LocalizedText>();
    // Added when the scene has none, so the label can still follow the language.
    if (localized == nullptr) localized = label->AddComponent<rt::LocalizedText>();
    // A term set in the scene is kept; an empty one becomes "Shop/Random".
    localized->SetTerm(localized->term.empty() ? "Shop/Random" : localized->term, "", range);
}

bool KZUIShopCoinRewardVideoBtn::IsCovered() const {
    // Looks at the cover's own flag, so a hidden parent does not make the button count as
    // uncovered. Without a cover the answer is false.
    return fgGameObj != nullptr && fgGameObj->ActiveSelf();
}

void KZUIShopCoinRewardVideoBtn::Show() {
    if (fgGameObj != nullptr) fgGameObj->SetActive(true);
    // On an inactive node the button stays covered and no polling starts until a later Show finds
    // it active.
    if (!GetNode()->ActiveInHierarchy()) return;
    // Stopping by name first keeps a repeated Show from leaving two polls running.
    StopRoutine("EnuCheckHasVideo");
    StartRoutine("EnuCheckHasVideo", EnuCheckHasVideo(0.0f));
}

void KZUIShopCoinRewardVideoBtn::Hide() {
    // Leaves the cover as it is; the next Show puts it on again.
    StopRoutine("EnuCheckHasVideo");
}

rt::Routine KZUIShopCoinRewardVideoBtn::EnuCheckHasVideo(float delay) {
    // Show passes 0 and so checks at once; OnClick passes a real delay.
    if (delay > 0.0f) co_await rt::Wait(delay);
    // Has no limit on the number of tries: it ends when a video is there or when the routine is
    // stopped.
    while (!shop::HasRewardVideo())
        co_await rt::Wait(CheckHasVideoIntervalSeconds);
    if (fgGameObj != nullptr) fgGameObj->SetActive(false);
}

void KZUIShopCoinRewardVideoBtn::OnClick() {
    KZSoundFXManager* sfx = KZSoundFXManager::Instance();
    // The video is checked again here because it may have gone since the cover came off; without a
    // cover this is the check that remains.
    if (!shop::HasRewardVideo() || IsCovered()) {
        if (sfx != nullptr) sfx->PlaySoundUIClickWarning();
        return;
    }
    // Covered at once: a second tap while the video opens only warns.
    if (fgGameObj != nullptr) fgGameObj->SetActive(true);
    if (sfx != nullptr) sfx->PlaySoundUIClickNormal();
    if (KZUIScreenBlockBtn* blocker = KZUIScreenBlockBtn::Instance()) blocker->ShowWaiting();
    shop::ShowRewardVideo(KZAdPlacement::Shop, KZAdRewardType::ShopCoin);
    StopRoutine("EnuCheckHasVideo");
    // With no delay, a HasRewardVideo that still answered true for the video just requested would
    // take the cover off at once.
    StartRoutine("EnuCheckHasVideo", EnuCheckHasVideo(CheckAfterRequestDelaySeconds));
}
