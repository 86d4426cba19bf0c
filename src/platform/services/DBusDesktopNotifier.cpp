/*
 * Sends popups over a private D-Bus connection and counts the clicks on them. The constructor
 * leaves either a connection with a click subscription or a null connection_ with the reason in
 * unavailableReason_, which IsAvailable and Show hand back. Show records the id of each popup it
 * got through, and OnSignal counts only clicks on recorded ids. OnSignal runs when TakeActivated
 * iterates the private context, so clicks wait there until the owner polls.
 */
#include "platform/services/DBusDesktopNotifier.h"

#include <gio/gio.h>

#include <cstdlib>

namespace rt {
namespace {
constexpr const char* NotificationsName = "org.freedesktop.Notifications";
constexpr const char* NotificationsPath = "/org/freedesktop/Notifications";

// Takes over the error: the text is copied out before the free, and the caller must not touch the
// error afterwards. A null error gives "unknown error".
std::string TakeMessage(GError* error) {
    std::string message = error ? error->message : "unknown error";
    if (error) g_error_free(error);
    return message;
}
}  // namespace

DBusDesktopNotifier::DBusDesktopNotifier(std::string busAddress) {
    if (busAddress.empty()) {
        const char* session = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        if (session != nullptr) busAddress = session;
    }
    // Tested a second time because the variable may be unset or set to an empty string; both end
    // here.
    if (busAddress.empty()) {
        unavailableReason_ = "there is no session bus (DBUS_SESSION_BUS_ADDRESS is not set)";
        return;
    }
    GError* error = nullptr;
    // The message-bus flag makes GDBus register with the bus daemon and obtain a name, without
    // which the daemon would not route calls.
    connection_ = g_dbus_connection_new_for_address_sync(
        busAddress.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    if (connection_ == nullptr) {
        unavailableReason_ = "cannot connect to the session bus: " + TakeMessage(error);
        return;
    }
    // Signals are delivered to the context that was the thread's default when subscribing.
    context_ = g_main_context_new();
    g_main_context_push_thread_default(context_);
    // The callback gets a bare `this`, so the object must stay at its address until the destructor
    // unsubscribes.
    subscription_ = g_dbus_connection_signal_subscribe(
        connection_, NotificationsName, NotificationsName, "ActionInvoked", NotificationsPath, nullptr,
        G_DBUS_SIGNAL_FLAGS_NONE,
        reinterpret_cast<GDBusSignalCallback>(
            +[](GDBusConnection* connection, const gchar* sender, const gchar* path,
                const gchar* interfaceName, const gchar* signalName, GVariant* parameters, gpointer self) {
                OnSignal(connection, sender, path, interfaceName, signalName, parameters, self);
            }),
        this, nullptr);
    g_main_context_pop_thread_default(context_);
}

DBusDesktopNotifier::~DBusDesktopNotifier() {
    if (connection_ != nullptr) {
        // 0 is never a valid subscription id; it means the constructor returned before
        // subscribing.
        if (subscription_ != 0) g_dbus_connection_signal_unsubscribe(connection_, subscription_);
        g_dbus_connection_close_sync(connection_, nullptr, nullptr);
        g_object_unref(connection_);
    }
    if (context_ != nullptr) {
        // Lets the unsubscription's clean-up run before the context goes.
        while (g_main_context_iteration(context_, FALSE)) {
        }
        g_main_context_unref(context_);
    }
}

void DBusDesktopNotifier::OnSignal(GDBusConnection*, const char*, const char*, const char*, const char*,
                                   void* parameters, void* self) {
    auto* notifier = static_cast<DBusDesktopNotifier*>(self);
    guint32 id = 0;
    const gchar* action = nullptr;
    // "&s" borrows the string from the variant: action must not be freed, nor kept beyond this
    // call.
    g_variant_get(static_cast<GVariant*>(parameters), "(u&s)", &id, &action);
    // The service also announces clicks on other programs' popups, hence the id test. "default" is
    // the action key Show registers. A click still queued when Close erases its id is not counted.
    if (notifier->shownIds_.count(id) != 0 && action != nullptr && std::string_view(action) == "default")
        ++notifier->activatedCount_;
}

// True means only that the bus was reached; Show can still fail if no notification service
// answers.
bool DBusDesktopNotifier::IsAvailable(std::string& reason) {
    reason = unavailableReason_;
    return connection_ != nullptr;
}

bool DBusDesktopNotifier::Show(std::string_view title, std::string_view body, uint32_t& shownId,
                               std::string& reason) {
    if (connection_ == nullptr) {
        reason = unavailableReason_;
        return false;
    }
    // A string_view need not end in a null character, while g_variant_new reads C strings.
    const std::string titleText(title), bodyText(body);
    GVariantBuilder actions;
    g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
    // Actions are a flat list of key and label pairs, so these two strings make one action.
    g_variant_builder_add(&actions, "s", "default");
    g_variant_builder_add(&actions, "s", "Open");
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&hints, "{sv}", "desktop-entry", g_variant_new_string("road-trot"));
    GError* error = nullptr;
    // The call consumes the floating parameters and both builders, so none is freed here. It can
    // block for up to CallTimeoutMs.
    GVariant* reply = g_dbus_connection_call_sync(
        connection_, NotificationsName, NotificationsPath, NotificationsName, "Notify",
        g_variant_new("(susssasa{sv}i)", AppName, 0u, "", titleText.c_str(), bodyText.c_str(), &actions,
                      &hints, -1),
        G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, CallTimeoutMs, nullptr, &error);
    if (reply == nullptr) {
        reason = "the desktop's notification service did not take it: " + TakeMessage(error);
        return false;
    }
    guint32 id = 0;
    g_variant_get(reply, "(u)", &id);
    g_variant_unref(reply);
    shownId = id;
    // Recorded before any click can be dispatched, since signals wait for TakeActivated.
    shownIds_.insert(id);
    return true;
}

void DBusDesktopNotifier::Close(uint32_t shownId) {
    if (connection_ == nullptr) return;
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        connection_, NotificationsName, NotificationsPath, NotificationsName, "CloseNotification",
        g_variant_new("(u)", shownId), nullptr, G_DBUS_CALL_FLAGS_NONE, CallTimeoutMs, nullptr, &error);
    // A notification the player already dismissed, or a service that went away: nothing to close.
    if (reply != nullptr) g_variant_unref(reply);
    if (error != nullptr) g_error_free(error);
    shownIds_.erase(shownId);
}

bool DBusDesktopNotifier::TakeActivated() {
    if (context_ == nullptr) return false;
    // FALSE keeps the loop from blocking. With three clicks queued, this call counts 3 and returns
    // true with 2 left; two more calls return true and the fourth false.
    while (g_main_context_iteration(context_, FALSE)) {
    }
    if (activatedCount_ == 0) return false;
    --activatedCount_;
    return true;
}

}  // namespace rt
