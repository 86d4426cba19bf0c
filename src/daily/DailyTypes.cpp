/*
 * Enters the daily challenge, daily reward and reminder classes in the type registry, each under a
 * string equal to its class name. Depending on the class, the entry also names a base, binds
 * member fields or binds a click handler. The two managers go in the same way as the widgets.
 */
#include "daily/DailyTypes.h"

#include "daily/KZDailyChallengeManager.h"
#include "daily/KZNotificationManager.h"
#include "daily/KZUIDailyChallengeContentContainer.h"
#include "daily/KZUIDailyChallengeContentItem.h"
#include "daily/KZUIDailyChallengeContentItemProgress.h"
#include "daily/KZUIDailyChallengeItemRewardBtn.h"
#include "daily/KZUIDailyChallengeNextContainer.h"
#include "daily/KZUIDailyChallengePanel.h"
#include "daily/KZUIDailyRewardContentBtn.h"
#include "daily/KZUIDailyRewardContentContainer.h"
#include "daily/KZUIDailyRewardContentItem.h"
#include "daily/KZUIDailyRewardContentItemNotiBtn.h"
#include "daily/KZUIDailyRewardNotiYesBtn.h"
#include "daily/KZUIDailyRewardPanel.h"
#include "daily/KZUIReminderBanner.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "ui/KZUIFocusEffectBg.h"
#include "ui/KZUIScenePanel.h"

// Field and handler names are plain strings beside member pointers: the compiler checks the
// pointer, but not that the string still matches it.
void RegisterDailyTypes(rt::TypeRegistry& registry) {
    // The managers are registered by name alone, with no fields or handlers.
    registry.Register<KZDailyChallengeManager>("KZDailyChallengeManager");
    registry.Register<KZNotificationManager>("KZNotificationManager");

    // Both panels here name KZUIScenePanel as their base; this function does not register that
    // class itself.
    registry.Register<KZUIDailyChallengePanel>("KZUIDailyChallengePanel").Inherit<KZUIScenePanel>();
    registry.Register<KZUIDailyChallengeContentContainer>("KZUIDailyChallengeContentContainer");
    registry.Register<KZUIDailyChallengeContentItem>("KZUIDailyChallengeContentItem");
    registry.Register<KZUIDailyChallengeContentItemProgress>("KZUIDailyChallengeContentItemProgress");
    // The only class of the challenge screen that binds a click.
    registry.Register<KZUIDailyChallengeItemRewardBtn>("KZUIDailyChallengeItemRewardBtn")
        .Handler("OnClick", &KZUIDailyChallengeItemRewardBtn::OnClick);
    registry.Register<KZUIDailyChallengeNextContainer>("KZUIDailyChallengeNextContainer");

    // This panel also exposes one member as a field, under the member's own name.
    registry.Register<KZUIDailyRewardPanel>("KZUIDailyRewardPanel")
        .Inherit<KZUIScenePanel>()
        .Field("notiPermissionContainerObj", &KZUIDailyRewardPanel::notiPermissionContainerObj);
    registry.Register<KZUIDailyRewardContentContainer>("KZUIDailyRewardContentContainer");
    registry.Register<KZUIDailyRewardContentItem>("KZUIDailyRewardContentItem");
    // The reward screen has three clickable classes, each bound to its own OnClick.
    registry.Register<KZUIDailyRewardContentBtn>("KZUIDailyRewardContentBtn")
        .Handler("OnClick", &KZUIDailyRewardContentBtn::OnClick);
    registry.Register<KZUIDailyRewardContentItemNotiBtn>("KZUIDailyRewardContentItemNotiBtn")
        .Handler("OnClick", &KZUIDailyRewardContentItemNotiBtn::OnClick);
    registry.Register<KZUIDailyRewardNotiYesBtn>("KZUIDailyRewardNotiYesBtn")
        .Handler("OnClick", &KZUIDailyRewardNotiYesBtn::OnClick);

    // The banner binds both kinds of member: three fields for its parts, and a click handler on
    // the banner class itself.
    registry.Register<KZUIReminderBanner>("KZUIReminderBanner")
        .Field("canvasGroup", &KZUIReminderBanner::canvasGroup)
        .Field("titleText", &KZUIReminderBanner::titleText)
        .Field("bodyText", &KZUIReminderBanner::bodyText)
        .Handler("OnClick", &KZUIReminderBanner::OnClick);
}
