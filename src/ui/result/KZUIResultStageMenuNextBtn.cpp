#include "ui/result/KZUIResultStageMenuNextBtn.h"

#include <string>

#include "data/KZDataManager.h"
#include "flow/KZGameManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "services/KZSoundFXManager.h"
#include "stage/KZStageManager.h"
#include "stage/KZUIStagePreviewPanel.h"
#include "ui/KZUIContainer.h"
#include "ui/settings/AccessOptions.h"

void KZUIResultStageMenuNextBtn::Create() {
    KZUIResultFadeBtn::Create();
    if (rt::Node* title = GetNode()->Find("Title")) titleText = title->GetComponent<rt::Text>();
    if (titleText == nullptr)
        rt::Log::Error(GetNode()->Path() + ": the next stage button has no child \"Title\" with a Text");
}

void KZUIResultStageMenuNextBtn::Show(float delay) {
    isClickable = true;
    const KZGameManager* game = KZGameManager::Instance();
    KZDataManager* data = KZDataManager::Instance();
    const KZStageManager* stages = KZStageManager::Instance();
    const int level = game != nullptr ? game->currStageLevel : 0;
    const int stage = game != nullptr ? game->currStageNum : 0;
    bool hasNext = false;
    if (stages != nullptr && level > 0) {
        if (stage < stages->GetTotalStageCount(level)) {
            nextStageLevel = level;
            nextStageNum = stage + 1;
            hasNext = true;
        } else if (level < stages->GetTotalLevelCount()) {
            nextStageLevel = level + 1;
            nextStageNum = 1;
            hasNext = true;
        }
    }
    // The stage just played opens the next one only once it is cleared, now or before; this also
    // holds at the end of a level, so the next level cannot be reached past an uncleared stage.
    if (!hasNext || data == nullptr || data->GetClearStageNum(level) < stage) isClickable = false;
    if (titleText != nullptr)
        titleText->SetText(hasNext
                               ? "Lv " + std::to_string(nextStageLevel) + "-" + std::to_string(nextStageNum)
                               : std::string());
    // Colour-safe signals: the greyed button also shows a lock in place of its play arrow.
    const bool locked = !isClickable && AccessOptions::Current().ColourSafe();
    if (rt::Node* lock = GetNode()->Find("Lock")) lock->SetActive(locked);
    if (rt::Node* icon = GetNode()->Find("Icon")) icon->SetActive(!locked);
    FadeIn(delay, isClickable ? 1.0f : GreyedAlpha);
}

void KZUIResultStageMenuNextBtn::OnClick() {
    KZSoundFXManager* sfx = KZSoundFXManager::Instance();
    if (!isClickable) {
        if (sfx != nullptr) sfx->PlaySoundUIClickWarning();
        return;
    }
    KZGameManager* game = KZGameManager::Instance();
    KZUIContainer* container = KZUIContainer::Instance();
    KZUIStagePreviewPanel* preview = KZUIStagePreviewPanel::Instance();
    if (game == nullptr || container == nullptr || preview == nullptr) {
        rt::Log::Error(
            "KZUIResultStageMenuNextBtn.OnClick: the game, the UI root or the stage preview is missing");
        return;
    }
    if (sfx != nullptr) sfx->PlaySoundUIClickNormal();
    game->nextStageLevel = nextStageLevel;
    game->nextStageNum = nextStageNum;
    // The result screen stays on the stack below the preview: back from the preview returns to it.
    container->HideLastShownScenePanel(false);
    preview->Show();
}
