/*
 * Takes the watch button through one showing. Show uncovers it and starts the blink; a tap that
 * finds a video covers it, ends the blink and then asks for the video. The cover's active flag is
 * also the record that the offer is taken. Create has to read the scene's colours before the first
 * swap, as StopFocus writes them back whenever a blink ends.
 */
#include "ui/shop/KZUISuddenRewardAdVideoBtn.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/KZSoundFXManager.h"
#include "ui/shop/ShopRewardVideo.h"

void KZUISuddenRewardAdVideoBtn::Create() {
    // Show calls this again at each showing; without the guard, a run in the middle of a blink
    // could record swapped colours as the scene's own.
    if (created) return;
    created = true;
    rt::Node* node = GetNode();
    fgGameObj = node->Find("Fg");
    btnImg = node->GetComponent<rt::UiImage>();
    if (rt::Node* icon = node->Find("Icon")) iconImg = icon->GetComponent<rt::UiImage>();
    if (rt::Node* label = node->Find("Text")) text = label->GetComponent<rt::Text>();
    if (fgGameObj == nullptr || btnImg == nullptr || iconImg == nullptr || text == nullptr)
        rt::Log::Error(node->Path() +
                       ": the watch button needs its own Image and the children \"Fg\", \"Icon\" (Image) and "
                       "\"Text\" (Text); what is missing is left out");
    if (btnImg != nullptr) btnColor = btnImg->color;
    if (iconImg != nullptr) iconColor = iconImg->color;
}

bool KZUISuddenRewardAdVideoBtn::IsCovered() const {
    return fgGameObj != nullptr && fgGameObj->ActiveSelf();
}

bool KZUISuddenRewardAdVideoBtn::IsBlinking() const {
    return IsRoutineRunning("EnuFocus");
}

void KZUISuddenRewardAdVideoBtn::Show() {
    Create();
    if (fgGameObj != nullptr) fgGameObj->SetActive(false);
    // Ends a blink left from an earlier showing, so a single routine does the swapping and starts
    // from the scene's colours.
    StopFocus();
    if (GetNode()->ActiveInHierarchy()) StartRoutine("EnuFocus", EnuFocus());
}

void KZUISuddenRewardAdVideoBtn::Hide() {
    StopFocus();
}

void KZUISuddenRewardAdVideoBtn::StopFocus() {
    StopRoutine("EnuFocus");
    if (btnImg != nullptr) btnImg->color = btnColor;
    if (iconImg != nullptr) iconImg->color = iconColor;
    // The text has no stored colour of its own: it follows the icon here, as it does in each swap.
    if (text != nullptr) text->color = iconColor;
}

rt::Routine KZUISuddenRewardAdVideoBtn::EnuFocus() {
    for (;;) {
        co_await rt::Wait(FocusSwapSeconds);
        // The wait above comes first in each round, so with an image missing the loop idles
        // instead of spinning.
        if (btnImg == nullptr || iconImg == nullptr) continue;
        const glm::vec4 previous = btnImg->color;
        btnImg->color = iconImg->color;
        iconImg->color = previous;
        if (text != nullptr) text->color = previous;
    }
}

void KZUISuddenRewardAdVideoBtn::OnClick() {
    KZSoundFXManager* sfx = KZSoundFXManager::Instance();
    // Used already this showing; and a video that went away since the offer came up is not
    // asked for, so the offer stays open to a later tap instead of being spent on nothing.
    if (IsCovered() || !shop::HasRewardVideo()) {
        if (sfx != nullptr) sfx->PlaySoundUIClickWarning();
        return;
    }
    if (fgGameObj != nullptr) fgGameObj->SetActive(true);
    StopFocus();
    if (sfx != nullptr) sfx->PlaySoundUIClickNormal();
    shop::ShowRewardVideo(KZAdPlacement::SuddenReward, KZAdRewardType::SuddenReward);
}
