/*
 * Fills eight fixed rows with the player's progress from the game service. Create binds the rows
 * found under the panel's node. Open leads to Show, which starts a load if a service is there, and
 * the answer reaches ShowAnswer only while the panel exists and no later show or hide has moved
 * loadTicket on. The closing call kept by Open runs from OnFinishHide.
 */
#include "services/KZUIAchievementPanel.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/services/Localization.h"
#include "platform/ui/Text.h"
#include "services/KZGameServiceManager.h"
#include "services/KZUIAchievementRow.h"

KZUIAchievementPanel::~KZUIAchievementPanel() {
    *alive = false;
}

void KZUIAchievementPanel::Create() {
    KZUIScenePanel::Create();
    FitToNarrowCanvas();
    rt::Node* node = GetNode();
    for (int i = 0; i < RowCount; ++i) {
        const std::string name = "Rows/Row " + std::to_string(i);
        rt::Node* row = node->Find(name);
        // A missing row is logged and stays null, so the other rows still work; ShowAnswer skips
        // the nulls.
        arrRow[i] = row != nullptr ? row->GetComponent<KZUIAchievementRow>() : nullptr;
        if (arrRow[i] == nullptr) {
            rt::Log::Error(node->Path() + ": the achievement screen has no row \"" + name + "\"");
            continue;
        }
        arrRow[i]->Create();
    }
    if (statusText != nullptr) statusText->GetNode()->SetActive(false);
}

void KZUIAchievementPanel::Open(rt::GameServicePlatform::ClosedCallback closed) {
    // When already open, the first caller's closing call is kept and the new one runs at once.
    if (IsShown()) {
        if (closed) closed();
        return;
    }
    onClosed = std::move(closed);
    Show();
}

void KZUIAchievementPanel::Show() {
    KZUIScenePanel::Show();
    if (KZUINaviContainer* navi = KZUINaviContainer::Instance()) {
        // Read before ShowBackBtn replaces the left button, since Hide decides from it what to put
        // back.
        leftBtnBeforeOpen = navi->leftBtnShowTargetType;
        navi->ShowBackBtn();
    }
    if (statusText != nullptr) statusText->GetNode()->SetActive(false);
    rt::GameServicePlatform* service = rt::GameServicePlatform::Current();
    if (service == nullptr) return;
    const int ticket = ++loadTicket;
    service->LoadAchievements(
        [this, ticket, living = alive](const rt::GameServiceAchievementsAnswer& answer) {
            // The lambda owns a share of the flag, so it can be read after the panel is destroyed.
            // It must be tested first, because loadTicket is a member.
            if (*living && ticket == loadTicket) ShowAnswer(answer);
        });
}

void KZUIAchievementPanel::ShowAnswer(const rt::GameServiceAchievementsAnswer& answer) {
    if (!answer.achievements) {
        rt::Log::Warning("KZUIAchievementPanel: " + answer.error);
        if (statusText != nullptr) {
            statusText->GetNode()->SetActive(true);
            statusText->SetText(rt::Localization::Current().Get("GameService/LoadFailed"));
        }
        return;
    }
    for (int i = 0; i < RowCount; ++i) {
        if (arrRow[i] == nullptr) continue;
        const std::string id = KZGameServiceManager::AllAchievementIDs[i];
        // An achievement that the answer does not list shows 0% without a check mark.
        double percent = 0.0;
        bool completed = false;
        for (const rt::GameServiceAchievement& achievement : *answer.achievements) {
            if (achievement.id != id) continue;
            percent = achievement.percentCompleted;
            completed = achievement.completed;
        }
        arrRow[i]->SetProgress(percent, completed);
    }
}

void KZUIAchievementPanel::Hide(bool removeShownScenePanelStack) {
    KZUIScenePanel::Hide(removeShownScenePanelStack);
    // Makes an answer still on its way stale, so it cannot touch the closed screen.
    ++loadTicket;
    if (KZUINaviContainer* navi = KZUINaviContainer::Instance())
        if (leftBtnBeforeOpen == KZUINaviContainer::ButtonShowTargetType::Setting) navi->ShowSettingsBtn();
}

void KZUIAchievementPanel::OnFinishHide() {
    rt::GameServicePlatform::ClosedCallback closed = std::move(onClosed);
    // Cleared before the call, so a callback that opens the screen again does not lose its new
    // onClosed.
    onClosed = nullptr;
    if (closed) closed();
}
