#pragma once
// What the player answered when asked to allow reminder notifications.
enum class KZNotificationPermissionType {
    None = -1,
    Permission = 0,
    RemindLater = 1,
    NotAskAnymore = 2,
    End = 3
};
