/*
 * Wires the stage selection screen to its scene nodes and keeps track of which level tab is open.
 * Create looks up the background, the tabs and the grid by name, logging whatever is missing and
 * carrying on without it. Show then fills the grid from the open tab's level, so the open tab
 * decides what the grid holds.
 */
#include "stage/KZUIStagePanel.h"

#include <string>
#include "ads/KZADBannerManager.h"
#include "ads/KZADManager.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiImage.h"
#include "stage/KZUIStageLevelTab.h"
#include "stage/KZUIStageScrollView.h"
#include "ui/KZUIContainer.h"
#include "ui/navi/KZUINaviContainer.h"

void KZUIStagePanel::Create() {
    KZUIScenePanel::Create();
    FitToNarrowCanvas();
    rt::Node* node = GetNode();
    if (rt::Node* bg = node->Find("Bg")) bgImg = bg->GetComponent<rt::UiImage>();
    if (bgImg == nullptr) {
        rt::Log::Error(node->Path() + ": the stage screen has no child \"Bg\" with an Image");
    } else if (KZUIContainer* container = KZUIContainer::Instance()) {
        bgImg->color = container->GetPanelBgColor();
    }

    // Filled with nulls first so that level n keeps slot n - 1 ("Tab Lv 1" goes to slot 0) even
    // when a tab is missing; loops over this array must therefore test for null.
    arrStageLevelTab.assign(LevelTabCount, nullptr);
    for (int i = 1; i <= LevelTabCount; ++i) {
        const std::string name = "Tab Lv " + std::to_string(i);
        rt::Node* tabNode = node->Find(name);
        KZUIStageLevelTab* tab = tabNode != nullptr ? tabNode->GetComponent<KZUIStageLevelTab>() : nullptr;
        if (tab == nullptr) {
            rt::Log::Error(node->Path() + ": the stage screen has no \"" + name +
                           "\" with a KZUIStageLevelTab");
            continue;
        }
        tab->Create(i);
        arrStageLevelTab[static_cast<size_t>(i - 1)] = tab;
    }
    // Null when the first tab was not found; Show then leaves the grid unfilled.
    openedStageLevelTab = arrStageLevelTab.empty() ? nullptr : arrStageLevelTab[0];
    if (openedStageLevelTab != nullptr) openedStageLevelTab->Selected(false, 0.0f);

    if (rt::Node* scroll = node->Find("Scroll View"))
        scrollView = scroll->GetComponent<KZUIStageScrollView>();
    if (scrollView == nullptr) {
        rt::Log::Error(node->Path() + ": the stage screen has no \"Scroll View\" with a KZUIStageScrollView");
    } else {
        scrollView->Create();
    }
}

void KZUIStagePanel::Show() {
    KZUIScenePanel::Show();
    // The tab already open is selected again, this time animated, so it springs up at each
    // showing.
    if (openedStageLevelTab != nullptr) openedStageLevelTab->Selected(true, SelectTabDelay);
    for (KZUIStageLevelTab* tab : arrStageLevelTab)
        if (tab != nullptr) tab->UpdateProgress();
    if (scrollView != nullptr && openedStageLevelTab != nullptr)
        scrollView->Show(openedStageLevelTab->stageLevel());
    if (KZUINaviContainer* navi = KZUINaviContainer::Instance()) navi->ShowBackBtn();
    if (KZADBannerManager* banner = KZADBannerManager::Instance()) banner->HideAd(false);
}

void KZUIStagePanel::Hide(bool removeShownScenePanelStack) {
    KZUIScenePanel::Hide(removeShownScenePanelStack);
    // Back 3 s later, where the banner belongs (not in a new player's first games).
    if (KZADManager* ads = KZADManager::Instance()) ads->RestoreBanner(BannerShowDelay);
}

// Drops the old tab and records the new one, no more: raising the new tab and refilling the grid
// are left to the caller, which learns from true that the choice changed.
bool KZUIStagePanel::ClickedLevelTab(KZUIStageLevelTab* tab) {
    if (tab == nullptr || tab == openedStageLevelTab) return false;
    if (openedStageLevelTab != nullptr) openedStageLevelTab->Unselected(true);
    openedStageLevelTab = tab;
    return true;
}
