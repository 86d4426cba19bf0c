/*
 * Shows one leaderboard at a time in a pool of rows that Create builds once. Open, Show and the
 * tab handlers all end in SelectScope, which blanks the list and starts a numbered load;
 * ShowAnswer then fills the pool from the answer. loadTicket and the shared alive flag drop
 * answers that come after a newer load, a hide or the panel's destruction. OnFinishHide hands
 * control back to the caller of Open.
 */
#include "services/KZUILeaderboardPanel.h"

#include <glm/vec3.hpp>

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/Localization.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/KZSoundFXManager.h"
#include "services/KZUILeaderboardRow.h"
#include "ui/KZUIContainer.h"

void KZUILeaderboardPanel::Create() {
    KZUIScenePanel::Create();
    FitToNarrowCanvas();
    rt::Node* node = GetNode();
    if (content == nullptr)
        rt::Log::Error(node->Path() + ": KZUILeaderboardPanel.content is not set in the scene");
    if (ownRow == nullptr)
        rt::Log::Error(node->Path() + ": KZUILeaderboardPanel.ownRow is not set in the scene");
    if (ownRow != nullptr) {
        ownRow->Create();
        ownRow->GetNode()->SetActive(false);
    }
    // Every row is made here, so that showing a list makes nothing.
    rt::SceneLoader* loader = rt::SceneLoader::Current();
    rows.clear();
    // Without content or a loader no row is made, and the list stays empty rather than failing
    // later.
    for (int i = 0; content != nullptr && loader != nullptr && i < MaxRows; ++i) {
        rt::Node* made = loader->Instantiate(RowTemplate, content->GetNode());
        KZUILeaderboardRow* row = made != nullptr ? made->GetComponent<KZUILeaderboardRow>() : nullptr;
        if (row == nullptr) {
            rt::Log::Error(std::string("KZUILeaderboardPanel.Create: \"") + RowTemplate +
                           "\" made no KZUILeaderboardRow; the list has " + std::to_string(i) + " rows");
            // The template was instantiated but has no row component, so the node is removed
            // again. The rows made so far stay usable, because ShowAnswer goes by rows.size().
            if (made != nullptr) made->Destroy();
            break;
        }
        made->SetName("Row " + std::to_string(i));
        // Rows are placed by hand, downwards from the top: row 0 at 0, row 1 at -124, row 49 at
        // -6076.
        if (auto* rect = made->GetComponent<rt::RectTransform>())
            rect->anchoredPosition.y = -RowPitch * static_cast<float>(i);
        row->Create();
        made->SetActive(false);
        rows.push_back(row);
    }
    shownScores.reserve(MaxRows);
}

KZUILeaderboardPanel::~KZUILeaderboardPanel() {
    *alive = false;
}

void KZUILeaderboardPanel::Open(const std::string& id, rt::LeaderboardTimeScope openScope,
                                rt::GameServicePlatform::ClosedCallback closed) {
    // Set before either path below, since SelectScope loads whichever board this names.
    leaderboardId = id;
    // A screen already open keeps the first caller's closing call; the new one runs at once.
    if (IsShown()) {
        if (closed) closed();
        // Loads even if the scope is unchanged, because the leaderboard id may be a different one.
        SelectScope(openScope);
        return;
    }
    onClosed = std::move(closed);
    scope = openScope;
    Show();
}

void KZUILeaderboardPanel::Show() {
    KZUIScenePanel::Show();
    if (KZUINaviContainer* navi = KZUINaviContainer::Instance()) {
        // Must be read before ShowBackBtn replaces the left button; Hide restores the settings
        // button only if it was the one showing.
        leftBtnBeforeOpen = navi->leftBtnShowTargetType;
        navi->ShowBackBtn();
    }
    SelectScope(scope);
}

void KZUILeaderboardPanel::Hide(bool removeShownScenePanelStack) {
    KZUIScenePanel::Hide(removeShownScenePanelStack);
    // An answer that arrives after closing no longer matches and is dropped.
    ++loadTicket;
    // The screen below asked for its own left button when it showed; it gets it back.
    if (KZUINaviContainer* navi = KZUINaviContainer::Instance())
        if (leftBtnBeforeOpen == KZUINaviContainer::ButtonShowTargetType::Setting) navi->ShowSettingsBtn();
}

void KZUILeaderboardPanel::OnFinishHide() {
    rt::GameServicePlatform::ClosedCallback closed = std::move(onClosed);
    // Emptied before the call, so a callback that opens the screen again can store a new closing
    // call without losing it here.
    onClosed = nullptr;
    if (closed) closed();
}

void KZUILeaderboardPanel::OnClickAllTime() {
    // A tap on the tab already selected makes no sound and starts no load.
    if (scope == rt::LeaderboardTimeScope::AllTime) return;
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
    SelectScope(rt::LeaderboardTimeScope::AllTime);
}

void KZUILeaderboardPanel::OnClickWeek() {
    if (scope == rt::LeaderboardTimeScope::Week) return;
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
    SelectScope(rt::LeaderboardTimeScope::Week);
}

// A null term hides the status text; any other is looked up in the current language and shown.
void KZUILeaderboardPanel::SetStatus(const char* term) {
    if (statusText == nullptr) return;
    statusText->GetNode()->SetActive(term != nullptr);
    if (term != nullptr) statusText->SetText(rt::Localization::Current().Get(term));
}

void KZUILeaderboardPanel::SelectScope(rt::LeaderboardTimeScope newScope) {
    scope = newScope;
    const bool allTime = scope == rt::LeaderboardTimeScope::AllTime;
    if (allTimeTabImg != nullptr) allTimeTabImg->color = allTime ? tabSelectedColor : tabColor;
    if (weekTabImg != nullptr) weekTabImg->color = allTime ? tabColor : tabSelectedColor;
    if (allTimeTabText != nullptr) allTimeTabText->color = allTime ? tabSelectedTextColor : tabTextColor;
    if (weekTabText != nullptr) weekTabText->color = allTime ? tabTextColor : tabSelectedTextColor;
    // The old list goes at once, so scores of the previous scope are never seen under the newly
    // coloured tab while the load runs.
    for (KZUILeaderboardRow* row : rows)
        row->GetNode()->SetActive(false);
    if (ownRow != nullptr) ownRow->GetNode()->SetActive(false);
    shownScores.clear();
    // Set before the load starts: a service that answers inside LoadScores would otherwise have
    // its result overwritten by the loading text.
    SetStatus("GameService/Loading");

    rt::GameServicePlatform* service = rt::GameServicePlatform::Current();
    if (service == nullptr) {
        SetStatus("GameService/LoadFailed");
        return;
    }
    const int ticket = ++loadTicket;
    service->LoadScores(rt::GameServiceLeaderboard{leaderboardId, MaxRows, scope},
                        [this, ticket, living = alive](const rt::GameServiceScoresAnswer& answer) {
                            // The lambda shares ownership of the flag, so reading it is valid
                            // after the panel is destroyed. The order matters, as loadTicket
                            // belongs to the panel.
                            if (*living && ticket == loadTicket) ShowAnswer(answer);
                        });
}

void KZUILeaderboardPanel::ShowAnswer(const rt::GameServiceScoresAnswer& answer) {
    if (!answer.scores) {
        rt::Log::Warning("KZUILeaderboardPanel: " + answer.error);
        SetStatus("GameService/LoadFailed");
        return;
    }
    SetStatus(answer.scores->empty() ? "GameService/NoScores" : nullptr);
    // Stays empty when the answer has no score for the local player; the test below then keeps a
    // listed score with an empty id from being marked as the player's.
    const std::string ownId = answer.localPlayerScore ? answer.localPlayerScore->playerId : std::string();
    bool ownListed = false;
    // The answer may hold more scores than there are rows, or fewer. Rows past count stay hidden,
    // as SelectScope left them.
    const size_t count = std::min(rows.size(), answer.scores->size());
    shownScores.assign(answer.scores->begin(), answer.scores->begin() + static_cast<std::ptrdiff_t>(count));
    for (size_t i = 0; i < count; ++i) {
        const bool isOwn = !ownId.empty() && shownScores[i].playerId == ownId;
        ownListed = ownListed || isOwn;
        rows[i]->SetScore(shownScores[i], isOwn);
        rows[i]->GetNode()->SetActive(true);
    }
    if (content != nullptr) {
        // The scroll range follows the rows in use: 3 scores give 372 units. Resetting the
        // position below brings a list that was scrolled down back to its top.
        content->sizeDelta.y = RowPitch * static_cast<float>(count);
        content->anchoredPosition.y = 0.0f;
    }
    // Judged by the rows really shown: a player ranked 73rd is pinned, one ranked 12th in a full
    // list is only highlighted.
    const bool pin = answer.localPlayerScore.has_value() && !ownListed;
    if (ownRow != nullptr) {
        ownRow->GetNode()->SetActive(pin);
        if (pin) {
            // Kept as a copy because the answer is only borrowed for this call, while ShownRows
            // reads the score later.
            pinnedScore = *answer.localPlayerScore;
            ownRow->SetScore(pinnedScore, true);
        }
    }
}

bool KZUILeaderboardPanel::IsOwnRowPinned() const {
    return ownRow != nullptr && ownRow->GetNode()->ActiveSelf();
}

std::vector<rt::GameServiceScore> KZUILeaderboardPanel::ShownRows() const {
    std::vector<rt::GameServiceScore> shown = shownScores;
    if (IsOwnRowPinned()) shown.push_back(pinnedScore);
    return shown;
}
