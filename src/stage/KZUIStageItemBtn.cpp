/*
 * Drives one button of the stage grid, whose look is also its state: the Show methods switch the
 * child nodes on and off, and a tap reads the lock node back to decide what to do. The grid calls
 * Create to bind the children, then picks a look for the level shown. A tap on an unlocked button
 * stores its number in KZGameManager, where the preview reads it. Missing children are logged once
 * and then passed over by null tests.
 */
#include "stage/KZUIStageItemBtn.h"

#include <glm/vec4.hpp>

#include "flow/KZGameManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/services/Localization.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/KZSoundFXManager.h"
#include "stage/KZUIStagePreviewPanel.h"
#include "ui/KZUIContainer.h"
#include "ui/KZUIDialogPanel.h"

namespace {
constexpr glm::vec4 AccentColor{252.0f / 255.0f, 19.0f / 255.0f, 104.0f / 255.0f, 1.0f};
constexpr glm::vec4 WhiteColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 LockedColor{0.82f, 0.83f, 0.87f, 1.0f};
// The broken stage's message in the dialog.
constexpr const char* UnplayableTerm = "Stage/Unplayable";
}  // namespace

void KZUIStageItemBtn::Create(int _stageNum) {
    stageNum = _stageNum;
    rt::Node* node = GetNode();
    node->SetLocalScale(glm::vec3(1.0f));
    bgImg = node->GetComponent<rt::UiImage>();
    if (rt::Node* child = node->Find("Stage Num")) stageNumText = child->GetComponent<rt::Text>();
    playIconObj = node->Find("Play Icon");
    lockObj = node->Find("Lock");
    if (stageNumText == nullptr || playIconObj == nullptr || lockObj == nullptr)
        rt::Log::Error(
            node->Path() +
            ": a stage button needs the children \"Stage Num\" (Text), \"Play Icon\" and \"Lock\"");
    if (stageNumText != nullptr) stageNumText->text = std::to_string(stageNum);
}

// Sets all three children together, so that a look cannot keep a part of the one before it.
// IsLocked relies on this, as it reads the lock node.
void KZUIStageItemBtn::SetLook(bool showNumber, bool showPlayIcon, bool showLock) {
    if (stageNumText != nullptr) stageNumText->GetNode()->SetActive(showNumber);
    if (playIconObj != nullptr) playIconObj->SetActive(showPlayIcon);
    if (lockObj != nullptr) lockObj->SetActive(showLock);
}

void KZUIStageItemBtn::ShowClear() {
    Show();
    SetLook(true, false, false);
    if (bgImg != nullptr) bgImg->color = AccentColor;
    if (stageNumText != nullptr) stageNumText->color = WhiteColor;
}

void KZUIStageItemBtn::ShowPlayable() {
    Show();
    SetLook(true, true, false);
    if (bgImg != nullptr) bgImg->color = WhiteColor;
    if (stageNumText != nullptr) stageNumText->color = AccentColor;
}

void KZUIStageItemBtn::ShowLock() {
    Show();
    SetLook(false, false, true);
    // The number's colour is left alone: SetLook has just hidden the number, and the other two
    // looks set its colour again.
    if (bgImg != nullptr) bgImg->color = LockedColor;
}

void KZUIStageItemBtn::Show() {
    GetNode()->SetActive(true);
}

void KZUIStageItemBtn::Hide() {
    GetNode()->SetActive(false);
}

bool KZUIStageItemBtn::IsLocked() const {
    return lockObj != nullptr && lockObj->ActiveSelf();
}

void KZUIStageItemBtn::OnClick() {
    if (IsLocked()) {
        if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickWarning();
        if (!unplayableReason.empty())
            if (KZUIDialogPanel* dialog = KZUIDialogPanel::Instance()) {
                const KZGameManager* game = KZGameManager::Instance();
                // The level comes from the selected tab through nextStageLevel, or is 1 without a
                // game manager. Stage 7 of level 1 is titled "Lv 1-7".
                const int level = game != nullptr ? game->nextStageLevel : 1;
                dialog->Show("Lv " + std::to_string(level) + "-" + std::to_string(stageNum),
                             rt::Localization::Current().Get(UnplayableTerm));
            }
        return;
    }
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
    KZGameManager* game = KZGameManager::Instance();
    KZUIContainer* container = KZUIContainer::Instance();
    KZUIStagePreviewPanel* preview = KZUIStagePreviewPanel::Instance();
    // All three are tested before anything changes, so a missing one leaves the chosen stage and
    // the shown panels as they were.
    if (game == nullptr || container == nullptr || preview == nullptr) {
        rt::Log::Error("KZUIStageItemBtn.OnClick: the game, the UI root or the stage preview is missing");
        return;
    }
    // Must come before preview->Show(), which builds its title and rules from nextStageNum.
    game->nextStageNum = stageNum;
    container->HideLastShownScenePanel(false);
    preview->Show();
}
