/*
 * Drives the result screen as one timed coroutine that picks its parts by the game mode and by the
 * kind of offer in use. Create reports the parts the scene left unset and prepares the others, and
 * it has to run before the parts are shown. StartResultBeginState shows the panel and starts the
 * sequence; StartResultEndState hides the panel, stops the sequence and hides the parts of the
 * current mode. The mode and the offer are read from the game manager each time, not stored here,
 * and a part that is not set is skipped.
 */
#include "ui/result/KZUIResultPanel.h"

#include "ads/KZADMRecManager.h"
#include "flow/KZGameManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiImage.h"
#include "ui/KZUIContainer.h"
#include "ui/ReportMissing.h"
#include "ui/navi/KZUINaviContainer.h"
#include "ui/result/KZUIResultBestScoreContainer.h"
#include "ui/result/KZUIResultContinueContainer.h"
#include "ui/result/KZUIResultCurrScoreContainer.h"
#include "ui/result/KZUIResultLureContainer.h"
#include "ui/result/KZUIResultShareBtn.h"
#include "ui/result/KZUIResultStageCurrNameText.h"
#include "ui/result/KZUIResultStageMenuContainer.h"
#include "ui/result/KZUIResultStageStateText.h"

namespace {
// With no game manager the screen falls back to the endless mode, and IsLureShare then answers
// false, so the score boxes take the narrow layout. The end state asks again, so the mode must not
// change between the two states, or the other mode's parts would be hidden.
bool ResultIsInfinity() {
    const KZGameManager* game = KZGameManager::Instance();
    return game == nullptr || game->IsInfinity();
}

// Whether the big share offer takes the screen (the score boxes then use the full width).
bool IsLureShare() {
    const KZGameManager* game = KZGameManager::Instance();
    return game != nullptr && game->lureType == KZResultLureType::Share;
}
}  // namespace

void KZUIResultPanel::Create() {
    KZUIScenePanel::Create();
    rt::Node* node = GetNode();
    const auto missing = [node](std::string_view field) {
        ReportMissing(node, "KZUIResultPanel", field, "the result screen shows without it");
    };
    if (bestScoreContainer == nullptr) missing("bestScoreContainer");
    if (currScoreContainer == nullptr) missing("currScoreContainer");
    if (continueContainer == nullptr) missing("continueContainer");
    if (stageClearText == nullptr) missing("stageClearText");
    if (stageFailText == nullptr) missing("stageFailText");
    if (stageCurrNameText == nullptr) missing("stageCurrNameText");
    if (stageMenuContainer == nullptr) missing("stageMenuContainer");
    if (smallShareBtn == nullptr) missing("smallShareBtn");
    if (lureContainer == nullptr) missing("lureContainer");

    if (bestScoreContainer != nullptr) bestScoreContainer->Create();
    if (currScoreContainer != nullptr) currScoreContainer->Create();
    if (continueContainer != nullptr) continueContainer->Create();
    if (stageClearText != nullptr) stageClearText->Create();
    if (stageFailText != nullptr) stageFailText->Create();
    if (stageCurrNameText != nullptr) stageCurrNameText->Create();
    if (stageMenuContainer != nullptr) stageMenuContainer->Create();
    if (lureContainer != nullptr) lureContainer->Create();
    if (smallShareBtn != nullptr) smallShareBtn->Create();

    // Looked up by name, not set in the scene. Without the UI root the background keeps the colour
    // it already has.
    if (rt::Node* bg = node->Find("Bg")) bgImg = bg->GetComponent<rt::UiImage>();
    if (bgImg == nullptr) {
        rt::Log::Error(node->Path() + ": the result screen has no child \"Bg\" with an Image");
    } else if (KZUIContainer* container = KZUIContainer::Instance()) {
        bgImg->color = container->GetPanelBgColor();
    }
}

void KZUIResultPanel::Show() {
    KZUIScenePanel::Show();
    if (KZUINaviContainer* navi = KZUINaviContainer::Instance()) navi->ShowSettingsBtn();
}

// The rectangle ad goes with the panel, so hiding the panel by this method cannot leave the ad
// behind on the next screen.
void KZUIResultPanel::Hide(bool removeShownScenePanelStack) {
    KZUIScenePanel::Hide(removeShownScenePanelStack);
    if (KZADMRecManager* mrec = KZADMRecManager::Instance()) mrec->HideAd(false);
}

void KZUIResultPanel::StartResultBeginState() {
    Show();
    // A run at the practice speed says so: its score counted for nothing but the player.
    if (rt::Node* practice = GetNode()->Find("Practice Mark")) {
        const KZGameManager* game = KZGameManager::Instance();
        practice->SetActive(game != nullptr && game->isPracticeRun);
    }
    if (lureContainer != nullptr) lureContainer->StartResultBeginState();
    // A sequence still running from an earlier start is stopped first, otherwise two would show
    // the same parts at different moments.
    StopRoutine("EnuShowChildren");
    StartRoutine("EnuShowChildren", EnuShowChildren());
}

rt::Routine KZUIResultPanel::EnuShowChildren() {
    co_await rt::NextFrame();
    if (lureContainer != nullptr) lureContainer->Show();

    co_await rt::Wait(ChildShowDuration);
    // Both answers are taken once and kept in the routine, so the later steps stay with the same
    // mode and the two score boxes get the same layout.
    const bool isInfinity = ResultIsInfinity();
    const bool isLureShare = IsLureShare();
    if (isInfinity) {
        if (bestScoreContainer != nullptr) {
            if (isLureShare) {
                bestScoreContainer->SetStretchedLayout();
            } else {
                bestScoreContainer->SetReducedLayout();
            }
            bestScoreContainer->Show();
        }
    } else {
        // Just one of the two titles is shown, by whether the stage was cleared, while the end
        // state hides both without asking which.
        const KZGameManager* game = KZGameManager::Instance();
        KZUIResultStageStateText* title =
            game != nullptr && game->isStageClear ? stageClearText : stageFailText;
        if (title != nullptr) title->Show();
    }

    co_await rt::Wait(ChildShowDuration);
    if (isInfinity) {
        if (currScoreContainer != nullptr) {
            if (isLureShare) {
                currScoreContainer->SetStretchedLayout();
            } else {
                currScoreContainer->SetReducedLayout();
            }
            currScoreContainer->Show();
        }
    } else if (stageCurrNameText != nullptr) {
        stageCurrNameText->Show();
    }

    co_await rt::Wait(ChildShowDuration);
    if (isInfinity) {
        if (continueContainer != nullptr) {
            // The medium-rectangle ad covers the lower 40% of the screen: every button stays above it.
            const KZGameManager* game = KZGameManager::Instance();
            continueContainer->SetLayoutAboveRectangle(game != nullptr &&
                                                       game->lureType == KZResultLureType::MRec);
            continueContainer->Show();
        }
    } else if (stageMenuContainer != nullptr) {
        stageMenuContainer->Show();
    }

    co_await rt::Wait(ChildShowDuration);
    if (!isLureShare && smallShareBtn != nullptr) smallShareBtn->Show();
}

// The sequence is stopped before the parts are hidden, so no later step can bring one back. Parts
// the sequence had not reached are hidden as well, so their Hide must cope with never having been
// shown.
void KZUIResultPanel::StartResultEndState() {
    Hide(true);
    StopRoutine("EnuShowChildren");
    if (ResultIsInfinity()) {
        if (bestScoreContainer != nullptr) bestScoreContainer->Hide();
        if (currScoreContainer != nullptr) currScoreContainer->Hide();
        if (continueContainer != nullptr) continueContainer->Hide();
    } else {
        if (stageClearText != nullptr) stageClearText->Hide();
        if (stageFailText != nullptr) stageFailText->Hide();
        if (stageCurrNameText != nullptr) stageCurrNameText->Hide();
        if (stageMenuContainer != nullptr) stageMenuContainer->Hide();
    }
    if (smallShareBtn != nullptr) smallShareBtn->Hide();
    if (lureContainer != nullptr) lureContainer->Hide();
}
