#pragma once
// The UI root: creates every screen and the navigation bar at start-up, keeps the panel stack
// (the screens that are open, oldest first) and takes the game states' hooks for the screens.
//
// The screens are scene references set on this object; one that is null is simply not in the
// game yet and is skipped everywhere (creation and hooks).
#include <glm/vec4.hpp>
#include <list>

#include "platform/core/Singleton.h"
#include "platform/scene/Behaviour.h"

class KZUIScenePanel;
class KZUINaviContainer;
class KZUIDialogPanel;

class KZUIContainer : public rt::Behaviour, public rt::Singleton<KZUIContainer> {
public:
    // The screens, set in the scene (null: not built yet).
    KZUIScenePanel* homePanel = nullptr;
    KZUIScenePanel* playPanel = nullptr;
    KZUIScenePanel* resultPanel = nullptr;
    KZUIScenePanel* stagePanel = nullptr;
    KZUIScenePanel* stagePreviewPanel = nullptr;
    KZUINaviContainer* naviContainer = nullptr;
    KZUIScenePanel* cloudDataLoadPanel = nullptr;
    KZUIScenePanel* languagePanel = nullptr;
    KZUIScenePanel* accessibilityPanel = nullptr;
    KZUIDialogPanel* dialogPanel = nullptr;
    KZUIScenePanel* tutoContainer = nullptr;
    KZUIScenePanel* characterPanel = nullptr;
    KZUIScenePanel* shopPanel = nullptr;
    KZUIScenePanel* settingsPanel = nullptr;
    KZUIScenePanel* dailyRewardPanel = nullptr;
    KZUIScenePanel* dailyChallengePanel = nullptr;
    KZUIScenePanel* suddenRewardAdPanel = nullptr;
    KZUIScenePanel* quitDialogPanel = nullptr;
    // The game service's screens.
    KZUIScenePanel* leaderboardPanel = nullptr;
    KZUIScenePanel* achievementPanel = nullptr;

    // The last background colour handed out.
    glm::vec4 uiPanelBgColor{1.0f, 1.0f, 1.0f, 0.85f};

    // Called once by the start-up sequence: drag threshold, blocker, every screen (all end
    // hidden) and an empty stack.
    void Create();
    void FinishStartSplashPanel() {}

    // The faint white every panel background takes, so the screen below shows through.
    glm::vec4 GetPanelBgColor();
    glm::vec4 GetSettingsBgColor();

    // The panel stack. A panel is on it at most once; adding one that is there changes nothing.
    void AddShownScenePanel(KZUIScenePanel* panel);
    void RemoveShownScenePanel(KZUIScenePanel* panel);
    KZUIScenePanel* GetLastShownScenePanel() const;
    bool ContainsShownScenePanel(const KZUIScenePanel* panel) const;
    int GetShownScenePanelCount() const { return static_cast<int>(llShownScenePanel.size()); }
    // Shows the top screen again, unless it is still shown (an overlay only covered it).
    void ShowLastShownScenePanel();
    void HideLastShownScenePanel(bool removeShownScenePanelStack);
    // Front (oldest) to back (top).
    const std::list<KZUIScenePanel*>& GetShownScenePanels() const { return llShownScenePanel; }
    // Writes the stack to the warning log.
    void LogShownScenePanelStacks() const;

    // Game state hooks.
    void StartHomeBeginState();
    void StartHomeEndState();
    void StartPlayBeginState();
    void StartPlayEndState();
    void StartResultBeginState();
    void StartResultEndState();

    // Pixels in 2 mm at this density (the drag threshold), or -1 when the density is unknown.
    static int DragThresholdForDpi(float dotsPerInch);

private:
    std::list<KZUIScenePanel*> llShownScenePanel;
};
