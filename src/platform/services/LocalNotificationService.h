#pragma once
// The platform's local notification service as the game uses it: permission, scheduling a
// one-off reminder for a local date and time, cancelling it by id, clearing the ones already
// delivered, and the launch event when the player came in through one.
#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

class LocalNotificationService {
public:
    virtual ~LocalNotificationService() = default;

    // Asks to show notifications (badge and alert, no sound).
    virtual void RegisterForNotifications() = 0;
    // Schedules a reminder for `fireTicks` (rt::LocalClock ticks); returns its id.
    virtual std::string Schedule(int64_t fireTicks, std::string_view title, std::string_view body) = 0;
    // Cancels a scheduled reminder (and takes it off the desktop if it was shown); unknown ids
    // are ignored.
    virtual void Cancel(std::string_view id) = 0;
    // Takes every delivered reminder off the desktop.
    virtual void ClearDelivered() = 0;
    // Delivers what is due at `nowTicks`. Cheap when nothing is due: the game calls it every frame.
    virtual void Update(int64_t nowTicks) = 0;
    // True once for each time the player opened the game from one of its reminders.
    virtual bool TakeLaunchedByNotification() = 0;
    // A reminder that fell due but could not be shown on the desktop, oldest first, so that
    // the game shows it itself; false when there is none. Each is handed out once.
    virtual bool TakeUndisplayed(std::string& title, std::string& body) = 0;

    static LocalNotificationService* Current() { return current_; }
    static void SetCurrent(LocalNotificationService* service) { current_ = service; }

private:
    static inline LocalNotificationService* current_ = nullptr;
};

}  // namespace rt
