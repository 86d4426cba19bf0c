/*
 * Keeps the scheduled reminder of a daily reward in step with the reward's stored start date, and
 * hands the notification service its per-frame work. AddDailyRewardLocalNotificationIfPossible
 * cancels the reminder whose id is stored for that reward index, works out the time left and
 * stores the id of the new one, so the id in the save data is the link between two calls. Update
 * delivers what is due and polls for launches through a reminder, but stays idle until Create has
 * run. Without a service, the methods skip the service's part.
 */
#include "daily/KZNotificationManager.h"

#include "daily/KZUIReminderBanner.h"
#include "data/KZDataManager.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Log.h"
#include "platform/loop/Engine.h"
#include "platform/services/LocalNotificationService.h"
#include "platform/services/Localization.h"
#include "services/KZAnalyticsManager.h"

namespace {
rt::LocalNotificationService* Service() {
    return rt::LocalNotificationService::Current();
}

std::string IndexedKey(const char* prefix, int index) {
    return std::string(prefix) + std::to_string(index);
}
}  // namespace

void KZNotificationManager::Create() {
    if (rt::LocalNotificationService* service = Service()) service->ClearDelivered();
    isCreated = true;
}

void KZNotificationManager::Update() {
    rt::LocalNotificationService* service = Service();
    // Nothing is delivered before the start-up has cleared what the last session left shown.
    if (service == nullptr || !isCreated) return;
    // One comparison of dates while nothing is due.
    service->Update(rt::LocalClock::Current().NowTicks());
    // Unscaled frame time is added up, so a slowed game does not stretch the interval.
    if (rt::Engine* engine = rt::Engine::Current()) sinceLaunchCheck += engine->GetTime().unscaledDeltaTime;
    if (sinceLaunchCheck < LaunchCheckInterval) return;
    // Restarting from zero instead of subtracting the interval means that one long frame, say 3 s,
    // leads to one check and not to six in a row.
    sinceLaunchCheck = 0.0f;
    while (service->TakeLaunchedByNotification())
        if (KZAnalyticsManager* analytics = KZAnalyticsManager::Instance())
            analytics->LaunchWithLocalNotification();
}

void KZNotificationManager::StartHomeBeginState() {
    rt::LocalNotificationService* service = Service();
    if (service == nullptr) return;
    std::string title, body;
    int count = 0;
    std::string shownTitle, shownBody;
    // All reminders read the same: one banner says it for all of them.
    while (service->TakeUndisplayed(title, body)) {
        shownTitle = title;
        shownBody = body;
        ++count;
    }
    // An empty queue leaves the banner as it is.
    if (count > 0)
        if (KZUIReminderBanner* banner = KZUIReminderBanner::Instance()) banner->Show(shownTitle, shownBody);
}

void KZNotificationManager::SetNotificationPermissionType(KZNotificationPermissionType permissionType) {
    if (permissionType != KZNotificationPermissionType::Permission) return;
    if (rt::LocalNotificationService* service = Service()) service->RegisterForNotifications();
}

void KZNotificationManager::AddDailyRewardLocalNotificationIfPossible(int index, float addDailyRewardDelay) {
    KZDataManager* data = KZDataManager::Instance();
    if (data == nullptr) return;
    if (data->GetNotificationPermissionType() != KZNotificationPermissionType::Permission) return;
    if (!data->IsTurnOnDailyRewardDelay(IndexedKey(KZDataManager::strNotiDailyRewardTurnOnOffPrefix, index)))
        return;
    // The old reminder goes before the time left is checked: a reward that is ready by now loses
    // its pending reminder too, and a new schedule does not leave two for one index.
    const std::string idKey = IndexedKey(KZDataManager::strLocalNotiIdPrefix, index);
    if (std::optional<std::string> id = data->GetLocalNotificationId(idKey)) CancelLocalNotification(*id);

    const int64_t now = rt::LocalClock::Current().NowTicks();
    const int64_t start =
        data->GetDailyRewardStartDate(IndexedKey(KZDataManager::strDailyRewardDatePrefix, index));
    // The sum is done in double, which keeps fractions of a second. With a delay of 3600 s and a
    // start 1000 s ago, 2600 s remain and the reminder fires that far from now; a delay of 900 s
    // gives -100 and schedules nothing.
    const double elapsedSeconds = static_cast<double>(now - start) / rt::LocalClock::TicksPerSecond;
    const double remaining = static_cast<double>(addDailyRewardDelay) - elapsedSeconds;
    // Ready already: nothing to remind of (the cancelled id stays stored; cancelling it again is harmless).
    if (remaining <= 0.0) return;
    const int64_t fireDate = now + static_cast<int64_t>(remaining * rt::LocalClock::TicksPerSecond);
    data->SetLocalNotificationId(
        idKey, CreateDailyRewardNotification(fireDate, rt::Localization::Current().Get(NotiTitleTerm),
                                             rt::Localization::Current().Get(NotiBodyTerm)));
}

void KZNotificationManager::CancelLocalNotification(const std::string& notiID) {
    // An empty id stands for a reminder that was not scheduled, which is what
    // CreateDailyRewardNotification returns when there is no service.
    if (notiID.empty()) return;
    if (rt::LocalNotificationService* service = Service()) service->Cancel(notiID);
}

std::string KZNotificationManager::CreateDailyRewardNotification(int64_t fireDate,
                                                                 std::string_view alertTitle,
                                                                 std::string_view alertBody) {
    rt::LocalNotificationService* service = Service();
    if (service == nullptr) {
        rt::Log::Warning(
            "********* KAZEMO ********* KZNotificationManager.CreateDailyRewardNotification: "
            "there is no notification service; the reminder is not scheduled");
        return {};
    }
    return service->Schedule(fireDate, alertTitle, alertBody);
}
