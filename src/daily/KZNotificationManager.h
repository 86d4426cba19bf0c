#pragma once
// Reminders that a daily reward is ready again: one local notification per reward, scheduled for
// the moment its waiting time ends, replaced or cancelled through the id stored in the save data.
// Delivered ones are cleared at start-up; a launch through a reminder is reported to analytics.
// Reminders that could not be shown on the desktop appear in the game's own banner at the next
// home screen.
//
// Works over rt::LocalNotificationService::Current(), the clock rt::LocalClock::Current() and
// the player data of KZDataManager.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/KZNotificationPermissionType.h"
#include "platform/core/Singleton.h"
#include "platform/scene/Behaviour.h"

class KZNotificationManager : public rt::Behaviour, public rt::Singleton<KZNotificationManager> {
public:
    // The reminder's title and body, in the language current when it is scheduled.
    static constexpr const char* NotiTitleTerm = "Daily Reward Noti Title";
    static constexpr const char* NotiBodyTerm = "Daily Reward Noti Body";
    // How often the desktop's clicks are looked at, in real seconds.
    static constexpr float LaunchCheckInterval = 0.5f;

    void Create();
    void Update() override;
    void StartHomeBeginState();

    void SetNotificationPermissionType(KZNotificationPermissionType permissionType);
    void AddDailyRewardLocalNotificationIfPossible(int index, float addDailyRewardDelay);
    void CancelLocalNotification(const std::string& notiID);
    // `fireDate` in rt::LocalClock ticks; the reminder never repeats.
    std::string CreateDailyRewardNotification(int64_t fireDate, std::string_view alertTitle,
                                              std::string_view alertBody);

private:
    float sinceLaunchCheck = 0.0f;
    bool isCreated = false;
};
