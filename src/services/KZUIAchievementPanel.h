#pragma once
// The game service's achievement screen: the eight achievements, each with its badge, title,
// description, progress bar and percentage, completed ones checked. It opens over the screen it
// was called from and closes with back or Escape.
#include <array>
#include <memory>

#include "platform/core/Singleton.h"
#include "platform/services/GameServicePlatform.h"
#include "ui/KZUIScenePanel.h"
#include "ui/navi/KZUINaviContainer.h"

namespace rt {
class Text;
}  // namespace rt
class KZUIAchievementRow;

class KZUIAchievementPanel : public KZUIScenePanel, public rt::Singleton<KZUIAchievementPanel> {
public:
    static constexpr int RowCount = 8;

    // The rows "Rows/Row 0" to "Rows/Row 7", in the order of KZGameServiceManager::AllAchievementIDs.
    std::array<KZUIAchievementRow*, RowCount> arrRow{};
    rt::Text* statusText = nullptr;  // set in the scene: shown when the list cannot be read

    ~KZUIAchievementPanel() override;
    void Create() override;
    void Show() override;
    void Hide(bool removeShownScenePanelStack) override;
    void OnFinishHide() override;

    void Open(rt::GameServicePlatform::ClosedCallback closed);

private:
    void ShowAnswer(const rt::GameServiceAchievementsAnswer& answer);

    rt::GameServicePlatform::ClosedCallback onClosed;
    KZUINaviContainer::ButtonShowTargetType leftBtnBeforeOpen = KZUINaviContainer::ButtonShowTargetType::None;
    int loadTicket = 0;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
