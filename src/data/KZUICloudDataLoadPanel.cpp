/*
 * Lets the player pick the local or the cloud copy and then writes the picked copy over the other,
 * key by key. A tick on a card comes in through OnServerSelected or OnLocalSelected, which lift
 * the cover from the Load button; OnClickLoad then starts the EnuLoadData routine, which passes
 * each changed key to LoadKey, saves and hides the panel. The cover object doubles as state: while
 * it is active, a click on Load is refused. isLoadingData locks both the button and the cards.
 */
#include "data/KZUICloudDataLoadPanel.h"

#include <glm/vec3.hpp>

#include "daily/KZUICharacterScrollView.h"
#include "data/KZCloudServicesManager.h"
#include "data/KZDataManager.h"
#include "data/KZUICloudDataLoadContainer.h"
#include "flow/KZGameManager.h"
#include "platform/core/Log.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Node.h"
#include "platform/services/Localization.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "services/KZSoundFXManager.h"
#include "ui/KZUIScreenBlockBtn.h"
#include "ui/home/KZUIHomeMenuDailyRewardBtn.h"
#include "ui/navi/KZUINaviCoinContainer.h"
#include "ui/navi/KZUINaviContainer.h"

void KZUICloudDataLoadPanel::Create() {
    KZUIScenePanel::Create();
    FitToNarrowCanvas();
    isLoadingData = false;
    // The flag says whether the card reads this device's copy; EnuLoadData relies on the server
    // card being the cloud one.
    if (serverContainer != nullptr) serverContainer->Create(false);
    if (localContainer != nullptr) localContainer->Create(true);
    if (serverContainer == nullptr || localContainer == nullptr || loadBtnFgObj == nullptr ||
        loadText == nullptr || replaceArrowTrans == nullptr)
        rt::Log::Error(GetNode()->Path() +
                       ": the cloud data load panel misses one of its cards, the Load cover, "
                       "the Load text or the arrow; those parts do nothing");
}

void KZUICloudDataLoadPanel::SetLoadText(std::string_view term) {
    if (loadText != nullptr) loadText->SetText(rt::Localization::Current().Get(term));
}

void KZUICloudDataLoadPanel::SetArrowScale(float x, float y) {
    // The depth follows the height, so (0, 0) collapses the arrow on all axes and hides it, while
    // (-1, 1) gives (-1, 1, 1), the same arrow mirrored.
    if (replaceArrowTrans != nullptr)
        replaceArrowTrans->SetLocalScale(glm::vec3(x, y, y == 0.0f ? 0.0f : 1.0f));
}

void KZUICloudDataLoadPanel::SetNaviInteractable(bool interactable) {
    // The bar stays in sight above the panel (its coin counter shows a loaded balance), but its
    // buttons would open screens under the panel.
    KZUINaviContainer* navi = KZUINaviContainer::Instance();
    if (navi == nullptr) return;
    if (navi->canvasGroup != nullptr) navi->canvasGroup->interactable = interactable;
    // Dark over the panel's light background, bright again over the home screen's world.
    navi->StartAniColor(interactable ? navi->brightWidgetColor : navi->darkWidgetColor,
                        KZUINaviContainer::WidgetColorAniDuration);
}

// Starts each opening from a clean state: no load running, both cards unticked, Load covered and
// the arrow hidden. The screen blocker is held until the fade-in ends, and the navigation bar
// stays disabled until Hide.
void KZUICloudDataLoadPanel::Show() {
    rt::Node* node = GetNode();
    node->SetActive(true);
    isShown = true;
    isLoadingData = false;
    if (KZUIScreenBlockBtn* blocker = KZUIScreenBlockBtn::Instance()) {
        blocker->ShowTransparent();
        holdsScreenBlocker = true;
    }
    if (canvasGroup != nullptr) canvasGroup->alpha = 0.0f;
    // A fade-out from an earlier Hide may still be running, and its completion would switch the
    // node off under the newly opened panel.
    rt::Tween::CancelOwner(node);
    rt::Tween::Value(node, 0.0f, 1.0f, FadeDuration)
        .SetUnscaled(true)
        .OnUpdate([this](float alpha) {
            if (canvasGroup != nullptr) canvasGroup->alpha = alpha;
        })
        .OnComplete([this] {
            if (!holdsScreenBlocker) return;
            holdsScreenBlocker = false;
            if (KZUIScreenBlockBtn* blocker = KZUIScreenBlockBtn::Instance()) blocker->Hide();
        });
    if (loadBtnFgObj != nullptr) loadBtnFgObj->SetActive(true);
    SetArrowScale(0.0f, 0.0f);
    if (serverContainer != nullptr) serverContainer->Show();
    if (localContainer != nullptr) localContainer->Show();
    SetLoadText(LoadTerm);
    SetNaviInteractable(false);
}

void KZUICloudDataLoadPanel::Hide(bool) {
    rt::Node* node = GetNode();
    isShown = false;
    rt::Tween::CancelOwner(node);
    // The fade-in just cancelled may not have reached the completion that releases the blocker, so
    // it is released here. The flag makes sure that each hold is given back once, whichever of the
    // two comes first.
    if (holdsScreenBlocker) {
        holdsScreenBlocker = false;
        if (KZUIScreenBlockBtn* blocker = KZUIScreenBlockBtn::Instance()) blocker->Hide();
    }
    SetNaviInteractable(true);
    rt::Tween::Value(node, 1.0f, 0.0f, FadeDuration)
        .SetUnscaled(true)
        .OnUpdate([this](float alpha) {
            if (canvasGroup != nullptr) canvasGroup->alpha = alpha;
        })
        .OnComplete([this] { GetNode()->SetActive(false); });
}

// Rereads the numbers only; the ticks, the arrow and the Load cover stay as the player left them.
void KZUICloudDataLoadPanel::Refresh() {
    if (serverContainer != nullptr) serverContainer->ShowValues();
    if (localContainer != nullptr) localContainer->ShowValues();
}

void KZUICloudDataLoadPanel::OnServerSelected() {
    // Unticking the other card keeps at most one ticked, which lets the load look at the server
    // card alone.
    if (localContainer != nullptr) localContainer->UnSelect();
    if (loadBtnFgObj != nullptr) loadBtnFgObj->SetActive(false);
    // From the cloud (right) to this device (left).
    SetArrowScale(-1.0f, 1.0f);
}

void KZUICloudDataLoadPanel::OnLocalSelected() {
    if (serverContainer != nullptr) serverContainer->UnSelect();
    if (loadBtnFgObj != nullptr) loadBtnFgObj->SetActive(false);
    SetArrowScale(1.0f, 1.0f);
}

void KZUICloudDataLoadPanel::OnCheckboxUnselected() {
    if (loadBtnFgObj != nullptr) loadBtnFgObj->SetActive(true);
    SetArrowScale(0.0f, 0.0f);
}

void KZUICloudDataLoadPanel::OnClickLoad() {
    KZSoundFXManager* sfx = KZSoundFXManager::Instance();
    // An active cover means that no card is ticked or that a load has begun, so there is no choice
    // to act on.
    if (isLoadingData || (loadBtnFgObj != nullptr && loadBtnFgObj->ActiveSelf())) {
        if (sfx != nullptr) sfx->PlaySoundUIClickWarning();
        return;
    }
    if (sfx != nullptr) sfx->PlaySoundUIClickNormal();
    StartRoutine("EnuLoadData", EnuLoadData());
}

// Copies one key in the chosen direction and returns whether the key was recognised. When the
// local copy wins, a value is read and set to itself; that is not idle, because the setter also
// mirrors it to the cloud. If the cloud holds a best score of 500 and this device 300, choosing
// this device sends 300 to the cloud.
bool KZUICloudDataLoadPanel::LoadKey(std::string_view key, bool fromServer) {
    KZDataManager* data = KZDataManager::Instance();
    if (data == nullptr) return false;
    // The player chose: the chosen copy goes to both sides, even over a better-looking value.
    KZDataManager::ChosenCopyScope chosen(*data);
    // The date has no copy step of its own, since the mirrored writes of the other keys stamp both
    // sides.
    if (key == KZDataManager::strSaveCloudServicesDate) return true;
    if (key == KZDataManager::strCoinObscured) {
        if (fromServer) {
            data->SetCoin(data->GetCloudSaveCoin());
            // The counter takes the balance the data manager now holds. Only the cloud direction
            // can change it, so the other branch leaves the counter alone.
            if (KZUINaviContainer* navi = KZUINaviContainer::Instance())
                if (navi->coinContainer != nullptr) navi->coinContainer->SetCoinCount(data->GetCurrCoin());
        } else {
            data->SetCoin(data->GetCurrCoin());
        }
        return true;
    }
    if (key == KZDataManager::strUserLevel) {
        data->SetUserLevel(fromServer ? data->GetCloudSaveUserLevel() : data->GetUserLevel());
        return true;
    }
    if (key == KZDataManager::strBestScoreAllTime) {
        data->SetBestScore(fromServer ? data->GetCloudSaveBestScore() : data->GetBestScore());
        return true;
    }
    if (key == KZDataManager::strPlayCountAllTime) {
        data->SetPlayCountAllTime(fromServer ? data->GetCloudSavePlayCountAllTime()
                                             : data->GetPlayCountAllTime());
        return true;
    }
    // Matched by prefix, as there is one key per reward; the whole key is passed on and its index
    // is never parsed.
    if (key.starts_with(KZDataManager::strDailyRewardDatePrefix)) {
        data->SetDailyRewardStartDate(key, fromServer ? data->GetCloudSaveDailyRewardStartDate(key)
                                                      : data->GetDailyRewardStartDate(key));
        const KZGameManager* game = KZGameManager::Instance();
        const KZGameState state = game != nullptr ? game->currGameState : KZGameState::None;
        if (fromServer &&
            (state == KZGameState::HomeBegin || state == KZGameState::Home || state == KZGameState::HomeEnd))
            if (KZUIHomeMenuDailyRewardBtn* button = KZUIHomeMenuDailyRewardBtn::Instance()) {
                // Its ready badge is worked out again from the new date.
                button->Hide();
                button->Show(0.0f);
            }
        return true;
    }
    // None means that the key is not one of the three counts, and the checks go on. A count and
    // the flags of single characters are separate keys, so each has to be loaded by itself.
    const auto countKind = [&]() -> KZCharacterType {
        if (key == KZDataManager::strUnlockedCharacterPatternCount) return KZCharacterType::Pattern;
        if (key == KZDataManager::strUnlockedCharacterFaceCount) return KZCharacterType::Face;
        if (key == KZDataManager::strUnlockedCharacterFlagCount) return KZCharacterType::Flag;
        return KZCharacterType::None;
    }();
    if (countKind != KZCharacterType::None) {
        data->SetUnlockedCharacterCount(countKind, fromServer
                                                       ? data->GetCloudSaveUnlockedCharacterCount(countKind)
                                                       : data->GetUnlockedCharacterCount(countKind));
        return true;
    }
    // Here the key is the character's own name, such as "Pattern00".
    if (key.starts_with("Pattern") || key.starts_with("Flag") || key.starts_with("Face")) {
        if (fromServer) {
            const bool owned = data->IsCloudSaveCharacterPurchased(key);
            // A false is copied as well as a true, so a character missing from the chosen cloud
            // copy is passed on as locked, and the catalogue is told the same.
            data->SetCharacterUnlocked(key, owned);
            if (KZUICharacterScrollView* catalogue = KZUICharacterScrollView::Instance())
                catalogue->SetDataPurchase(std::string(key), owned);
        } else {
            data->SetCharacterUnlocked(key, data->IsCharacterPurchased(key));
        }
        return true;
    }
    rt::Log::Error(
        "\n\n ********* KAZEMO Error ********** \n KZUICloudDataLoadPanel.EnuLoadData : the key \"" +
        std::string(key) + "\" is not defined; nothing changes");
    return false;
}

// Spreads the load over frames: with three changed keys it waits once before them, once after each
// and once after the save, five waits in all before the panel hides. isLoadingData is left set
// through the fade-out, and the next Show clears it.
rt::Routine KZUICloudDataLoadPanel::EnuLoadData() {
    // 1.
    isLoadingData = true;
    if (loadBtnFgObj != nullptr) loadBtnFgObj->SetActive(true);
    SetLoadText(LoadingTerm);
    co_await rt::NextFrame();
    // 2. and 3.: the keys in list order, one a frame; the ticked card decides.
    const bool fromServer = serverContainer != nullptr && serverContainer->isSelected;
    KZCloudServicesManager* manager = KZCloudServicesManager::Instance();
    // The routine keeps its own list, so the key in hand stays valid across the frame waits.
    const std::vector<std::string> keys =
        manager != nullptr ? manager->TakeChangedKeys() : std::vector<std::string>{};
    for (const std::string& key : keys) {
        // An unknown key is logged inside and skipped; the result is not checked, so the rest
        // still load. The permission to overwrite better cloud values lasts only for this call,
        // and writes made elsewhere between frames don't get it.
        LoadKey(key, fromServer);
        co_await rt::NextFrame();
    }
    // 4.
    if (KZDataManager* data = KZDataManager::Instance()) data->Save();
    co_await rt::NextFrame();
    // 5.
    SetLoadText(RestartTerm);
    Hide();
}
