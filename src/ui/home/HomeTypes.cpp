/*
 * Adds the home screen's classes to the registry that scene files are read against. It relies on
 * KZUIScenePanel being registered already, and within this function the menu button base comes
 * before the buttons that inherit it. The panel's fields link it to the buttons it later shows and
 * hides.
 */
#include "ui/home/HomeTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "ui/KZUIFocusEffectBg.h"
#include "ui/KZUIScenePanel.h"
#include "ui/home/KZUIHomeADAppWallBtn.h"
#include "ui/home/KZUIHomeMenuAchievementBtn.h"
#include "ui/home/KZUIHomeMenuBtn.h"
#include "ui/home/KZUIHomeMenuCharacterBtn.h"
#include "ui/home/KZUIHomeMenuDailyChallengeBtn.h"
#include "ui/home/KZUIHomeMenuDailyRewardBtn.h"
#include "ui/home/KZUIHomeMenuLeaderboardBtn.h"
#include "ui/home/KZUIHomePanel.h"
#include "ui/home/KZUIHomeToPlayBtn.h"
#include "ui/home/KZUIKAZEMOSiteBtn.h"
#include "ui/home/KZUIKAZEMOStoreBtn.h"

void RegisterHomeTypes(rt::TypeRegistry& registry) {
    // The order of arrMenuBtn in the scene matters: KZUIHomePanel::Show gives slot i a delay of
    // MenuBtnFirstDelay plus i steps, so slot 0 pops in first.
    registry.Register<KZUIHomePanel>("KZUIHomePanel")
        .Inherit<KZUIScenePanel>()
        .Field("stageBtn", &KZUIHomePanel::stageBtn)
        .Field("infinityBtn", &KZUIHomePanel::infinityBtn)
        .Field("dailyRewardBtn", &KZUIHomePanel::dailyRewardBtn)
        .Field("dailyChallengeBtn", &KZUIHomePanel::dailyChallengeBtn)
        .Field("adAppWallBtn", &KZUIHomePanel::adAppWallBtn)
        .Field("arrMenuBtn", &KZUIHomePanel::arrMenuBtn)
        .Handler("OnClickHomeToPlay", &KZUIHomePanel::OnClickHomeToPlay);
    // isInfinityBtn is set per object, which lets one class serve both kinds of play button.
    registry.Register<KZUIHomeToPlayBtn>("KZUIHomeToPlayBtn")
        .Field("isInfinityBtn", &KZUIHomeToPlayBtn::isInfinityBtn)
        .Handler("OnClick", &KZUIHomeToPlayBtn::OnClick);

    // OnClick is virtual, so a call through this pointer on a derived button runs that button's
    // own override. The derived entries below therefore list no handler.
    registry.Register<KZUIHomeMenuBtn>("KZUIHomeMenuBtn").Handler("OnClick", &KZUIHomeMenuBtn::OnClick);
    registry.Register<KZUIHomeMenuDailyRewardBtn>("KZUIHomeMenuDailyRewardBtn")
        .Inherit<KZUIHomeMenuBtn>()
        .Field("notiIconObj", &KZUIHomeMenuDailyRewardBtn::notiIconObj)
        .Field("notiFocusEffectBg", &KZUIHomeMenuDailyRewardBtn::notiFocusEffectBg);
    registry.Register<KZUIHomeMenuDailyChallengeBtn>("KZUIHomeMenuDailyChallengeBtn")
        .Inherit<KZUIHomeMenuBtn>()
        .Field("notiIconObj", &KZUIHomeMenuDailyChallengeBtn::notiIconObj)
        .Field("notiFocusEffectBg", &KZUIHomeMenuDailyChallengeBtn::notiFocusEffectBg);
    registry.Register<KZUIHomeMenuCharacterBtn>("KZUIHomeMenuCharacterBtn").Inherit<KZUIHomeMenuBtn>();
    registry.Register<KZUIHomeMenuLeaderboardBtn>("KZUIHomeMenuLeaderboardBtn").Inherit<KZUIHomeMenuBtn>();
    registry.Register<KZUIHomeMenuAchievementBtn>("KZUIHomeMenuAchievementBtn").Inherit<KZUIHomeMenuBtn>();

    // No delay is registered: the home panel works it out and passes it to Show.
    registry.Register<KZUIHomeADAppWallBtn>("KZUIHomeADAppWallBtn")
        .Handler("OnClick", &KZUIHomeADAppWallBtn::OnClick);
    registry.Register<KZUIKAZEMOSiteBtn>("KZUIKAZEMOSiteBtn").Handler("OnClick", &KZUIKAZEMOSiteBtn::OnClick);
    registry.Register<KZUIKAZEMOStoreBtn>("KZUIKAZEMOStoreBtn")
        .Handler("OnClick", &KZUIKAZEMOStoreBtn::OnClick);
}
