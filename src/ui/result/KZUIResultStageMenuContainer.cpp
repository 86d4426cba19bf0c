/*
 * Finds the three stage menu buttons and passes creation, showing and hiding on to them, while the
 * base class moves the whole row with DropIn and LiftOut. Create has to run before Show, since the
 * button pointers are null until then.
 */
#include "ui/result/KZUIResultStageMenuContainer.h"

#include "ui/result/KZUIResultStageMenuNextBtn.h"
#include "ui/result/KZUIResultStageMenuRetryBtn.h"
#include "ui/result/KZUIResultToHomeBtn.h"

namespace {
constexpr const char* StageMenuWhat = "stage menu";
}  // namespace

void KZUIResultStageMenuContainer::Create() {
    CreateGroup(StageMenuWhat);
    homeBtn = FindChild<KZUIResultToHomeBtn>("Home Btn", "KZUIResultToHomeBtn", StageMenuWhat);
    retryBtn =
        FindChild<KZUIResultStageMenuRetryBtn>("Retry Btn", "KZUIResultStageMenuRetryBtn", StageMenuWhat);
    nextBtn = FindChild<KZUIResultStageMenuNextBtn>("Next Btn", "KZUIResultStageMenuNextBtn", StageMenuWhat);
    // A button that was not found stays null and is skipped here, in Show and in Hide, so the
    // others still work.
    if (homeBtn != nullptr) homeBtn->Create();
    if (retryBtn != nullptr) retryBtn->Create();
    if (nextBtn != nullptr) nextBtn->Create();
}

void KZUIResultStageMenuContainer::Show() {
    // The delays of 0.3, 0.6 and 0.9 seconds start the fades 0.3 seconds apart.
    if (homeBtn != nullptr) homeBtn->Show(HomeBtnDelay);
    if (retryBtn != nullptr) retryBtn->Show(RetryBtnDelay);
    if (nextBtn != nullptr) nextBtn->Show(NextBtnDelay);
    DropIn();
}

void KZUIResultStageMenuContainer::Hide() {
    LiftOut();
    if (homeBtn != nullptr) homeBtn->Hide();
    if (retryBtn != nullptr) retryBtn->Hide();
    if (nextBtn != nullptr) nextBtn->Hide();
}
