#pragma once
// The stage selection screen: a tab per level with its progress, and the grid of the selected
// level's stages. Opened by the home screen's stage button; the back button returns home. While
// it shows, the banner ad is taken down; it comes back 3 s after the screen leaves.
#include <vector>

#include "platform/core/Singleton.h"
#include "ui/KZUIScenePanel.h"

namespace rt {
class UiImage;
}  // namespace rt
class KZUIStageLevelTab;
class KZUIStageScrollView;

class KZUIStagePanel : public KZUIScenePanel, public rt::Singleton<KZUIStagePanel> {
public:
    static constexpr int LevelTabCount = 1;
    static constexpr float SelectTabDelay = 0.3f;
    static constexpr float BannerShowDelay = 3.0f;

    rt::UiImage* bgImg = nullptr;
    std::vector<KZUIStageLevelTab*> arrStageLevelTab;
    KZUIStageLevelTab* openedStageLevelTab = nullptr;
    KZUIStageScrollView* scrollView = nullptr;

    void Create() override;
    void Show() override;
    void Hide(bool removeShownScenePanelStack) override;
    // A tab was tapped: false when it is the open one already; otherwise the open tab drops and
    // this one becomes the open tab.
    bool ClickedLevelTab(KZUIStageLevelTab* tab);
};
