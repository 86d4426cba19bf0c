/*
 * Shows the current and best score, taking both from the data manager. The display returns when
 * home begins, with the current score blank; on leaving home it is hidden for a stage run or set
 * to 0 for an endless one. Create has to find the two texts first, and a missing text is skipped
 * from then on.
 */
#include "stage/KZTDCanvasScoreContainer.h"

#include "data/KZDataManager.h"
#include "flow/KZGameManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "ui/KZUIText.h"

namespace {
KZUIText* FindScoreText(rt::Node* owner, const char* childPath) {
    rt::Node* child = owner->Find(childPath);
    KZUIText* text = child ? child->GetComponent<KZUIText>() : nullptr;
    if (text == nullptr)
        rt::Log::Error(owner->Path() + ": KZTDCanvasScoreContainer expects a child \"" + childPath +
                       "\" with a KZUIText; that score is not shown");
    return text;
}

// With no game manager the run counts as endless, so the score stays visible.
bool IsEndlessRun() {
    const KZGameManager* game = KZGameManager::Instance();
    return game == nullptr || game->IsInfinity();
}
}  // namespace

void KZTDCanvasScoreContainer::Create() {
    currScoreText = FindScoreText(GetNode(), "Curr Score");
    bestScoreText = FindScoreText(GetNode(), "Best Container/Score");
}

void KZTDCanvasScoreContainer::UpdateScores() {
    const KZDataManager* data = KZDataManager::Instance();
    // Without a data manager the texts keep what they last showed.
    if (data == nullptr) return;
    if (currScoreText != nullptr) currScoreText->SetValue(data->GetCurrentScore());
    if (bestScoreText != nullptr) bestScoreText->SetValue(data->GetBestScore());
}

void KZTDCanvasScoreContainer::StartHomeBeginState() {
    GetNode()->SetActive(true);
    if (currScoreText != nullptr) currScoreText->SetValue(std::string_view());
    const KZDataManager* data = KZDataManager::Instance();
    if (bestScoreText != nullptr && data != nullptr) {
        bestScoreText->SetValue(data->GetBestScore());
        // Comes after SetValue, so that the fit is made for the new number.
        bestScoreText->ShrinkToFit();
    }
}

void KZTDCanvasScoreContainer::StartHomeEndState() {
    if (!IsEndlessRun()) {
        // StartHomeBeginState switches the node on again.
        GetNode()->SetActive(false);
        return;
    }
    if (currScoreText != nullptr) currScoreText->SetValue(std::string_view("0"));
}

void KZTDCanvasScoreContainer::StartPlayBeginState() {
    if (IsEndlessRun()) UpdateScores();
}
