#include "ui/KZUIContainer.h"

#include "daily/KZUIDailyChallengePanel.h"
#include "daily/KZUIDailyRewardPanel.h"

#include "world/play/KZUIPlayPanel.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/loop/Screen.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiSystem.h"
#include "ui/KZUIDialogPanel.h"
#include "ui/KZUIScenePanel.h"
#include "ui/KZUIScreenBlockBtn.h"
#include "ui/navi/KZUINaviContainer.h"
#include "ui/result/KZUIResultPanel.h"

namespace {
constexpr glm::vec4 PanelBgColor{1.0f, 1.0f, 1.0f, 0.85f};
constexpr float DragThresholdMillimetres = 2.0f;
}  // namespace

int KZUIContainer::DragThresholdForDpi(float dotsPerInch) {
    if (!(dotsPerInch > 0.0f)) return -1;
    return static_cast<int>(static_cast<double>(dotsPerInch) * (DragThresholdMillimetres / 10.0) / 2.54);
}

void KZUIContainer::Create() {
    // 1. A finger must move 2 mm before a press becomes a drag. A display that does not report
    // its density keeps the UI's default rather than a threshold of 0, which would turn every
    // tap on a scroll view into a drag.
    const float dpi = rt::Screen::Current().dotsPerInch;
    const int threshold = DragThresholdForDpi(dpi);
    if (rt::UiSystem* ui = rt::UiSystem::Current()) {
        if (threshold >= 0) {
            ui->SetDragThreshold(threshold);
        } else {
            rt::Log::Warning("the display reports no density; the drag threshold stays " +
                             std::to_string(ui->DragThreshold()) + " px");
        }
    }

    // 2. The input blocker.
    if (KZUIScreenBlockBtn* blocker = KZUIScreenBlockBtn::Instance()) blocker->Create();

    // 3. Every screen, in this order (the navigation bar and the cloud data panel among them).
    auto create = [](KZUIScenePanel* panel) {
        if (panel != nullptr) panel->Create();
    };
    create(homePanel);
    create(playPanel);
    create(resultPanel);
    create(stagePanel);
    create(stagePreviewPanel);
    if (naviContainer != nullptr) naviContainer->Create();
    create(cloudDataLoadPanel);
    create(languagePanel);
    create(accessibilityPanel);
    create(dialogPanel);
    create(tutoContainer);
    create(characterPanel);
    create(shopPanel);
    create(settingsPanel);
    create(dailyRewardPanel);
    create(dailyChallengePanel);
    create(suddenRewardAdPanel);
    create(quitDialogPanel);
    create(leaderboardPanel);
    create(achievementPanel);

    llShownScenePanel.clear();
}

glm::vec4 KZUIContainer::GetPanelBgColor() {
    uiPanelBgColor = PanelBgColor;
    return uiPanelBgColor;
}

glm::vec4 KZUIContainer::GetSettingsBgColor() {
    uiPanelBgColor = PanelBgColor;
    return uiPanelBgColor;
}

void KZUIContainer::AddShownScenePanel(KZUIScenePanel* panel) {
    if (panel == nullptr || ContainsShownScenePanel(panel)) return;
    llShownScenePanel.push_back(panel);
}

void KZUIContainer::RemoveShownScenePanel(KZUIScenePanel* panel) {
    llShownScenePanel.remove(panel);
}

KZUIScenePanel* KZUIContainer::GetLastShownScenePanel() const {
    return llShownScenePanel.empty() ? nullptr : llShownScenePanel.back();
}

bool KZUIContainer::ContainsShownScenePanel(const KZUIScenePanel* panel) const {
    return std::find(llShownScenePanel.begin(), llShownScenePanel.end(), panel) != llShownScenePanel.end();
}

void KZUIContainer::ShowLastShownScenePanel() {
    // A screen that an overlay only covered (the play screen under the tutorial card) is still
    // shown: showing it again would fade it in from nothing and raise the blocker over it, so a
    // hold begun just after the overlay closed would be lost.
    KZUIScenePanel* last = GetLastShownScenePanel();
    if (last != nullptr && !last->IsShown()) last->Show();
}

void KZUIContainer::HideLastShownScenePanel(bool removeShownScenePanelStack) {
    if (KZUIScenePanel* last = GetLastShownScenePanel()) last->Hide(removeShownScenePanelStack);
}

void KZUIContainer::LogShownScenePanelStacks() const {
    rt::Log::Warning(
        "********* KAZEMO - LogShownScenePanelStacks() Start ****** \nllShownScenePanel.Count : " +
        std::to_string(llShownScenePanel.size()));
    int index = 0;
    for (const KZUIScenePanel* panel : llShownScenePanel)
        rt::Log::Warning(std::to_string(index++) + " : " + panel->GetNode()->Name());
    rt::Log::Warning("********* KAZEMO - LogShownScenePanelStacks() End ******");
}

// ---- state hooks (a screen that is not in the game yet has nothing to do) ----

void KZUIContainer::StartHomeBeginState() {
    if (homePanel != nullptr) homePanel->Show();
    if (auto* challenge = dynamic_cast<KZUIDailyChallengePanel*>(dailyChallengePanel))
        challenge->StartHomeBeginState();
    if (auto* reward = dynamic_cast<KZUIDailyRewardPanel*>(dailyRewardPanel)) reward->StartHomeBeginState();
}

void KZUIContainer::StartHomeEndState() {
    if (homePanel != nullptr) homePanel->Hide(true);
}

void KZUIContainer::StartPlayBeginState() {
    if (playPanel != nullptr) playPanel->Show();
    if (naviContainer != nullptr) naviContainer->StartPlayBeginState();
}

void KZUIContainer::StartPlayEndState() {
    // The play panel's own hook hides it (with removal).
    if (KZUIPlayPanel* play = KZUIPlayPanel::Instance()) play->StartPlayEndState();
}

void KZUIContainer::StartResultBeginState() {
    // The result panel's own hook shows it.
    if (auto* result = dynamic_cast<KZUIResultPanel*>(resultPanel)) result->StartResultBeginState();
    if (naviContainer != nullptr) naviContainer->StartResultBeginState();
}

void KZUIContainer::StartResultEndState() {
    // The result panel's own hook hides it (with removal).
    if (auto* result = dynamic_cast<KZUIResultPanel*>(resultPanel)) result->StartResultEndState();
    if (naviContainer != nullptr) naviContainer->StartAniColor(naviContainer->brightWidgetColor, 0.3f);
}
