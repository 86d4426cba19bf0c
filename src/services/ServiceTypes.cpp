/*
 * Makes the service components known to the type registry by name, with the fields and click
 * handlers that scene data can refer to. The strings are separate from the C++ names, so renaming
 * a member here does not rename what a scene must use.
 */
#include "services/ServiceTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/KZAnalyticsManager.h"
#include "services/KZBGMManager.h"
#include "services/KZFacebookManager.h"
#include "services/KZGameServiceManager.h"
#include "services/KZSoundFXManager.h"
#include "services/KZUIAchievementPanel.h"
#include "services/KZUIAchievementRow.h"
#include "services/KZUIFbLikeBtn.h"
#include "services/KZUILeaderboardPanel.h"
#include "services/KZUILeaderboardRow.h"
#include "services/KZUIShareBtn.h"
#include "ui/KZUIScenePanel.h"

void RegisterServiceTypes(rt::TypeRegistry& registry) {
    registry.Register<KZSoundFXManager>("KZSoundFXManager");
    registry.Register<KZBGMManager>("KZBGMManager");
    registry.Register<KZAnalyticsManager>("KZAnalyticsManager");
    registry.Register<KZFacebookManager>("KZFacebookManager");
    registry.Register<KZUIShareBtn>("KZUIShareBtn").Handler("OnClick", &KZUIShareBtn::OnClick);
    registry.Register<KZUIFbLikeBtn>("KZUIFbLikeBtn").Handler("OnClick", &KZUIFbLikeBtn::OnClick);
    registry.Register<KZGameServiceManager>("KZGameServiceManager");
    // No fields are registered for either row type, because their Create finds the children by
    // name.
    registry.Register<KZUILeaderboardRow>("KZUILeaderboardRow");
    // The panel's Create needs content and ownRow and logs an error when one is unset; the tab
    // images and texts may stay null. The tab colours are not registered, so they keep the
    // header's values unless code changes them.
    registry.Register<KZUILeaderboardPanel>("KZUILeaderboardPanel")
        .Inherit<KZUIScenePanel>()
        .Field("content", &KZUILeaderboardPanel::content)
        .Field("ownRow", &KZUILeaderboardPanel::ownRow)
        .Field("statusText", &KZUILeaderboardPanel::statusText)
        .Field("allTimeTabImg", &KZUILeaderboardPanel::allTimeTabImg)
        .Field("weekTabImg", &KZUILeaderboardPanel::weekTabImg)
        .Field("allTimeTabText", &KZUILeaderboardPanel::allTimeTabText)
        .Field("weekTabText", &KZUILeaderboardPanel::weekTabText)
        .Handler("OnClickAllTime", &KZUILeaderboardPanel::OnClickAllTime)
        .Handler("OnClickWeek", &KZUILeaderboardPanel::OnClickWeek);
    registry.Register<KZUIAchievementRow>("KZUIAchievementRow");
    // The rows are not a field here: Create looks them up by path.
    registry.Register<KZUIAchievementPanel>("KZUIAchievementPanel")
        .Inherit<KZUIScenePanel>()
        .Field("statusText", &KZUIAchievementPanel::statusText);
}
