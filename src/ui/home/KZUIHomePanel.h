#pragma once
// The home screen, shown in the home states: the two play buttons, the row of menu buttons, the
// "More Games" button and the studio's links. Every time it shows, its buttons pop in one after
// another (menu buttons from 0.3 s, a quarter second apart, then "More Games"; the stage button at
// 0.5 s and the endless button at 1 s); hiding it stops them where they are while it fades out.
#include <vector>

#include "platform/core/Singleton.h"
#include "ui/KZUIScenePanel.h"

class KZUIHomeToPlayBtn;
class KZUIHomeMenuBtn;
class KZUIHomeMenuDailyRewardBtn;
class KZUIHomeMenuDailyChallengeBtn;
class KZUIHomeADAppWallBtn;

class KZUIHomePanel : public KZUIScenePanel, public rt::Singleton<KZUIHomePanel> {
public:
    static constexpr float MenuBtnFirstDelay = 0.3f;
    static constexpr float MenuBtnDelayStep = 0.25f;
    static constexpr float StageBtnDelay = 0.5f;
    static constexpr float InfinityBtnDelay = 1.0f;

    // Set in the scene.
    KZUIHomeToPlayBtn* stageBtn = nullptr;
    KZUIHomeToPlayBtn* infinityBtn = nullptr;
    KZUIHomeMenuDailyRewardBtn* dailyRewardBtn = nullptr;
    KZUIHomeMenuDailyChallengeBtn* dailyChallengeBtn = nullptr;
    KZUIHomeADAppWallBtn* adAppWallBtn = nullptr;
    // Every menu button, in the order they pop in.
    std::vector<KZUIHomeMenuBtn*> arrMenuBtn;

    void Create() override;
    void Show() override;
    void Hide(bool removeShownScenePanelStack) override;
    // Starts an endless game.
    void OnClickHomeToPlay();

    // When the app-wall button pops in after a Show, for `menuBtnCount` menu buttons.
    static float AppWallBtnDelay(int menuBtnCount) { return MenuBtnDelayStep * (menuBtnCount + 1); }

private:
    void FitMiddleToCanvas();
};
