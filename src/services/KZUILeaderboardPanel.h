#pragma once
// The game service's leaderboard screen: two tabs (all time, this week), the top 50 with rank,
// name and score, the player's own row highlighted, and pinned below the list when the player
// is not in it. It opens over the screen it was called from and closes with back or Escape.
#include <string>
#include <vector>

#include "platform/core/Singleton.h"
#include "platform/services/GameServicePlatform.h"
#include "ui/KZUIScenePanel.h"
#include "ui/navi/KZUINaviContainer.h"

namespace rt {
class Node;
class RectTransform;
class Text;
class UiImage;
}  // namespace rt
class KZUILeaderboardRow;

class KZUILeaderboardPanel : public KZUIScenePanel, public rt::Singleton<KZUILeaderboardPanel> {
public:
    static constexpr int MaxRows = 50;
    static constexpr float RowPitch = 124.0f;  // canvas units from one row's top to the next
    static constexpr const char* RowTemplate = "Prefabs/UI/Leaderboard Row";

    // Set in the scene.
    rt::RectTransform* content = nullptr;  // the scroll view's content
    KZUILeaderboardRow* ownRow = nullptr;  // the pinned row below the list
    rt::Text* statusText = nullptr;        // loading, empty, failed
    rt::UiImage* allTimeTabImg = nullptr;
    rt::UiImage* weekTabImg = nullptr;
    rt::Text* allTimeTabText = nullptr;
    rt::Text* weekTabText = nullptr;

    glm::vec4 tabSelectedColor{0.988f, 0.075f, 0.408f, 1.0f};
    glm::vec4 tabColor{0.925f, 0.933f, 0.965f, 1.0f};
    glm::vec4 tabSelectedTextColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 tabTextColor{0.173f, 0.188f, 0.329f, 1.0f};

    ~KZUILeaderboardPanel() override;
    void Create() override;
    void Show() override;
    void Hide(bool removeShownScenePanelStack) override;
    void OnFinishHide() override;

    // Opens the screen on `scope`; `closed` runs once it has closed.
    void Open(const std::string& leaderboardId, rt::LeaderboardTimeScope scope,
              rt::GameServicePlatform::ClosedCallback closed);
    void OnClickAllTime();
    void OnClickWeek();

    rt::LeaderboardTimeScope CurrentScope() const { return scope; }
    // The rows on show, top to bottom (the pinned own row last when it shows).
    std::vector<rt::GameServiceScore> ShownRows() const;
    bool IsOwnRowPinned() const;

private:
    void SelectScope(rt::LeaderboardTimeScope newScope);
    void ShowAnswer(const rt::GameServiceScoresAnswer& answer);
    void SetStatus(const char* term);

    std::vector<KZUILeaderboardRow*> rows;
    std::vector<rt::GameServiceScore> shownScores;
    rt::GameServiceScore pinnedScore;
    std::string leaderboardId;
    rt::LeaderboardTimeScope scope = rt::LeaderboardTimeScope::AllTime;
    rt::GameServicePlatform::ClosedCallback onClosed;
    KZUINaviContainer::ButtonShowTargetType leftBtnBeforeOpen = KZUINaviContainer::ButtonShowTargetType::None;
    // Each load gets a number; an answer to an older one (the tab changed since) is dropped.
    int loadTicket = 0;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
