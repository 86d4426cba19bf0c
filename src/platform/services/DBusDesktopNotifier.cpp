/*
 * Shows reminders on the desktop and reports what became of them, with the bus work kept on a
 * thread of its own. Show and Close queue a Request under mutex_ and wake that thread through
 * context_; there SendRequests turns each into an asynchronous call, whose completion callback
 * queues the outcome for TakeAnswer. Once the thread runs, the connection's state (connection_,
 * connecting_, callsInFlight_, shownIds_) is touched by it alone and needs no lock. The destructor
 * stops the loop and joins, and Run first waits for callbacks that still point at the notifier.
 */
#include "platform/services/DBusDesktopNotifier.h"

#include <gio/gio.h>

#include <cstdlib>
#include <utility>

#include "platform/core/Log.h"

namespace rt {
namespace {
// Serves as the bus name and as the interface name, which are spelled the same for this service.
constexpr const char* NotificationsName = "org.freedesktop.Notifications";
constexpr const char* NotificationsPath = "/org/freedesktop/Notifications";

// Takes over the error and frees it, so callers must test its code with g_error_matches before
// they ask for the text.
std::string DBusDesktopNotifierMessage(GError* error) {
    std::string message = error ? error->message : "unknown error";
    if (error) g_error_free(error);
    return message;
}

// The desktop's text must be UTF-8; a title that is not (a damaged translation) is mended, not
// refused with a GLib complaint on stderr.
GVariant* DBusDesktopNotifierString(const std::string& text) {
    gchar* valid = g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size()));
    GVariant* value = g_variant_new_string(valid);
    // The variant holds its own copy of the text. It is returned with a floating reference, which
    // g_variant_new takes over in SendShow.
    g_free(valid);
    return value;
}
}  // namespace

// What a completion callback needs, packed for GDBus's single user-data pointer. It is allocated
// when a call is sent and deleted by that call's callback.
struct DBusDesktopNotifier::Call {
    DBusDesktopNotifier* notifier;
    int64_t ticket;
};

DBusDesktopNotifier::DBusDesktopNotifier(std::string busAddress) {
    if (busAddress.empty()) {
        const char* session = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        if (session != nullptr) busAddress = session;
    }
    if (busAddress.empty()) {
        unavailableReason_ = "there is no session bus (DBUS_SESSION_BUS_ADDRESS is not set)";
        return;
    }
    context_ = g_main_context_new();
    loop_ = g_main_loop_new(context_, FALSE);
    cancellable_ = g_cancellable_new();
    // Set before the thread starts, so no request can be sent ahead of OnConnected, and the new
    // thread reads it without a lock.
    connecting_ = true;
    thread_ = std::thread([this, address = std::move(busAddress)]() mutable { Run(std::move(address)); });
}

DBusDesktopNotifier::~DBusDesktopNotifier() {
    if (!thread_.joinable()) return;
    // Called from the game's thread, this queues OnStop on the bus thread's context. Even if Run
    // has not reached its loop yet, the stop waits there and is handled once the loop turns.
    g_main_context_invoke(context_, &DBusDesktopNotifier::OnStop, this);
    thread_.join();
    g_object_unref(cancellable_);
    g_main_loop_unref(loop_);
    g_main_context_unref(context_);
}

bool DBusDesktopNotifier::IsAvailable(std::string& reason) {
    reason = unavailableReason_;
    // True means only that there was an address to try. A connection that fails later is reported
    // through TakeAnswer as Unavailable.
    return context_ != nullptr;
}

void DBusDesktopNotifier::Show(int64_t ticket, std::string_view title, std::string_view body) {
    if (context_ == nullptr) {
        std::lock_guard<std::mutex> lock(mutex_);
        // The refusal goes through the same queue as real outcomes, so the caller handles it in
        // one place.
        answers_.push_back({DesktopAnswer::Kind::NotShown, ticket, 0, unavailableReason_});
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back({true, ticket, 0, std::string(title), std::string(body)});
    }
    // Each request posts its own wake-up, but one OnRequests empties the whole queue; later
    // wake-ups may find nothing to do.
    g_main_context_invoke(context_, &DBusDesktopNotifier::OnRequests, this);
}

void DBusDesktopNotifier::Close(uint32_t shownId) {
    if (context_ == nullptr) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back({false, 0, shownId, {}, {}});
    }
    g_main_context_invoke(context_, &DBusDesktopNotifier::OnRequests, this);
}

bool DBusDesktopNotifier::TakeAnswer(DesktopAnswer& answer) {
    // Logs every waiting warning before handing out an answer, so the line about a timeout
    // precedes the NotShown it belongs to. The lock is released before logging, so the bus thread
    // can go on queueing meanwhile.
    for (;;) {
        std::string warning;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (warnings_.empty()) {
                if (answers_.empty()) return false;
                answer = std::move(answers_.front());
                answers_.pop_front();
                return true;
            }
            warning = std::move(warnings_.front());
            warnings_.pop_front();
        }
        // Said on the game's thread: the log is the game's.
        Log::Warning(warning);
    }
}

// ---- the bus thread ----

void DBusDesktopNotifier::Run(std::string address) {
    // GDBus delivers completions and signals to the context that is the thread's default when the
    // operation starts. Without this push they would go to the global default context instead of
    // loop_.
    g_main_context_push_thread_default(context_);
    // Separate from cancellable_, so that the timeout ends only the connection attempt and
    // OnConnected can tell a slow bus from a closing game.
    GCancellable* connect = g_cancellable_new();
    g_dbus_connection_new_for_address(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, connect, &DBusDesktopNotifier::OnConnected, this);
    GSource* timeout = g_timeout_source_new(ConnectTimeoutMs);
    g_source_set_callback(timeout, &DBusDesktopNotifier::OnConnectTimeout, connect, nullptr);
    g_source_attach(timeout, context_);

    g_main_loop_run(loop_);

    // Stopping: what is still under way is given up, and its callbacks run before anything goes.
    g_cancellable_cancel(connect);
    g_cancellable_cancel(cancellable_);
    // Each pending callback holds a pointer to this notifier, and cancelling only makes it come
    // sooner. The connection may still succeed here, which is why connection_ is looked at after
    // the loop.
    while (connecting_ || callsInFlight_ > 0)
        g_main_context_iteration(context_, TRUE);
    // Destroyed before `connect` is released, because the timeout's callback holds that pointer
    // without a reference.
    g_source_destroy(timeout);
    g_source_unref(timeout);
    g_object_unref(connect);
    if (connection_ != nullptr) {
        if (subscription_ != 0) g_dbus_connection_signal_unsubscribe(connection_, subscription_);
        g_dbus_connection_close(connection_, nullptr, nullptr, nullptr);
        g_object_unref(connection_);
        connection_ = nullptr;
    }
    // Lets the unsubscription's and the close's clean-up run before the context goes.
    while (g_main_context_iteration(context_, FALSE)) {
    }
    g_main_context_pop_thread_default(context_);
}

int DBusDesktopNotifier::OnStop(void* self) {
    g_main_loop_quit(static_cast<DBusDesktopNotifier*>(self)->loop_);
    return G_SOURCE_REMOVE;
}

int DBusDesktopNotifier::OnConnectTimeout(void* connect) {
    g_cancellable_cancel(static_cast<GCancellable*>(connect));
    return G_SOURCE_REMOVE;
}

void DBusDesktopNotifier::OnConnected(GObject*, GAsyncResult* result, void* self) {
    auto* notifier = static_cast<DBusDesktopNotifier*>(self);
    // From here on OnRequests may send. Requests that arrived earlier are sent, or refused, by the
    // SendRequests calls below.
    notifier->connecting_ = false;
    GError* error = nullptr;
    notifier->connection_ = g_dbus_connection_new_for_address_finish(result, &error);
    if (notifier->connection_ == nullptr) {
        const bool gaveUp = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
        const std::string why = DBusDesktopNotifierMessage(error);
        // Run cancels both cancellables before it turns the context again, so a cancelled
        // cancellable_ means shutdown, while `connect` cancelled alone means the timeout.
        if (g_cancellable_is_cancelled(notifier->cancellable_)) return;  // the game is closing
        notifier->connectFailure_ =
            gaveUp ? "the session bus did not answer within " + std::to_string(ConnectTimeoutMs / 1000) + " s"
                   : "cannot connect to the session bus: " + why;
        notifier->Answer({DesktopAnswer::Kind::Unavailable, 0, 0, notifier->connectFailure_});
        // With connection_ null, each waiting show is answered NotShown with connectFailure_ as
        // its reason, so that text must be set first.
        notifier->SendRequests();
        return;
    }
    // Subscribed before the first request goes out, so an early click is not missed. The lambda
    // has GDBus's own signature and passes on to OnSignal, which takes the variant as void*.
    notifier->subscription_ = g_dbus_connection_signal_subscribe(
        notifier->connection_, NotificationsName, NotificationsName, "ActionInvoked", NotificationsPath,
        nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
        reinterpret_cast<GDBusSignalCallback>(
            +[](GDBusConnection* connection, const gchar* sender, const gchar* path,
                const gchar* interfaceName, const gchar* signalName, GVariant* parameters, gpointer self) {
                OnSignal(connection, sender, path, interfaceName, signalName, parameters, self);
            }),
        notifier, nullptr);
    notifier->SendRequests();
}

int DBusDesktopNotifier::OnRequests(void* self) {
    auto* notifier = static_cast<DBusDesktopNotifier*>(self);
    if (!notifier->connecting_) notifier->SendRequests();
    return G_SOURCE_REMOVE;
}

void DBusDesktopNotifier::SendRequests() {
    for (;;) {
        Request request;
        {
            // Held only while one request is taken out: SendShow may call Answer, which locks
            // mutex_ again and would deadlock.
            std::lock_guard<std::mutex> lock(mutex_);
            if (requests_.empty()) return;
            request = std::move(requests_.front());
            requests_.pop_front();
        }
        if (request.show) {
            SendShow(request);
        } else {
            SendClose(request.shownId);
        }
    }
}

void DBusDesktopNotifier::SendShow(const Request& request) {
    if (connection_ == nullptr) {
        Answer({DesktopAnswer::Kind::NotShown, request.ticket, 0, connectFailure_});
        return;
    }
    GVariantBuilder actions;
    g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
    // Actions are a flat list of key and label pairs. "default" is the key for clicking the
    // notification itself, and the one OnSignal accepts.
    g_variant_builder_add(&actions, "s", "default");
    g_variant_builder_add(&actions, "s", "Open");
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&hints, "{sv}", "desktop-entry", g_variant_new_string("road-trot"));
    // Counted before sending and uncounted in the callback, which runs once whether the call
    // succeeds, times out or is cancelled; Run relies on this to know when it may finish.
    ++callsInFlight_;
    // In the arguments, 0u replaces no earlier notification and -1 leaves the expiry time to the
    // desktop. The @s places take ready-made variants.
    g_dbus_connection_call(
        connection_, NotificationsName, NotificationsPath, NotificationsName, "Notify",
        g_variant_new("(sus@s@sasa{sv}i)", AppName, 0u, "", DBusDesktopNotifierString(request.title),
                      DBusDesktopNotifierString(request.body), &actions, &hints, -1),
        G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, CallTimeoutMs, cancellable_,
        &DBusDesktopNotifier::OnNotifyDone, new Call{this, request.ticket});
}

void DBusDesktopNotifier::OnNotifyDone(GObject* source, GAsyncResult* result, void* data) {
    // Copied and freed at once, so no return path below has to release it.
    const Call call = *static_cast<Call*>(data);
    delete static_cast<Call*>(data);
    DBusDesktopNotifier* notifier = call.notifier;
    --notifier->callsInFlight_;
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    if (reply == nullptr) {
        const bool timedOut = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT);
        const std::string why = DBusDesktopNotifierMessage(error);
        if (timedOut)
            notifier->Warn("notifications: the desktop's notification service did not answer within " +
                           std::to_string(CallTimeoutMs / 1000) + " s (showing a reminder)");
        notifier->Answer({DesktopAnswer::Kind::NotShown, call.ticket, 0,
                          "the desktop's notification service did not take it: " + why});
        return;
    }
    guint32 id = 0;
    g_variant_get(reply, "(u)", &id);
    g_variant_unref(reply);
    // Remembered so that OnSignal can tell this game's notifications from others. As both run on
    // the bus thread, Shown is queued before a click on this id is.
    notifier->shownIds_.insert(id);
    notifier->Answer({DesktopAnswer::Kind::Shown, call.ticket, id, {}});
}

void DBusDesktopNotifier::SendClose(uint32_t shownId) {
    // Forgotten even before the desktop replies, so a click that arrives after this is not
    // reported.
    shownIds_.erase(shownId);
    if (connection_ == nullptr) return;
    ++callsInFlight_;
    g_dbus_connection_call(connection_, NotificationsName, NotificationsPath, NotificationsName,
                           "CloseNotification", g_variant_new("(u)", shownId), nullptr,
                           G_DBUS_CALL_FLAGS_NONE, CallTimeoutMs, cancellable_,
                           &DBusDesktopNotifier::OnCloseDone, new Call{this, 0});
}

void DBusDesktopNotifier::OnCloseDone(GObject* source, GAsyncResult* result, void* data) {
    DBusDesktopNotifier* notifier = static_cast<Call*>(data)->notifier;
    delete static_cast<Call*>(data);
    --notifier->callsInFlight_;
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    // A notification the player already dismissed, or a service that went away: nothing to close.
    if (reply != nullptr) g_variant_unref(reply);
    // g_error_matches is false for a null error, so a successful close passes through. Closing
    // queues no answer; only a timeout leaves a trace, in the log.
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT))
        notifier->Warn("notifications: the desktop's notification service did not answer within " +
                       std::to_string(CallTimeoutMs / 1000) + " s (closing a reminder)");
    if (error != nullptr) g_error_free(error);
}

void DBusDesktopNotifier::OnSignal(GDBusConnection*, const char*, const char*, const char*, const char*,
                                   void* parameters, void* self) {
    auto* notifier = static_cast<DBusDesktopNotifier*>(self);
    guint32 id = 0;
    const gchar* action = nullptr;
    // "&s" lends a pointer into the parameters: `action` must not be freed or kept after this
    // call.
    g_variant_get(static_cast<GVariant*>(parameters), "(u&s)", &id, &action);
    if (notifier->shownIds_.count(id) != 0 && action != nullptr && std::string_view(action) == "default")
        notifier->Answer({DesktopAnswer::Kind::Activated, 0, id, {}});
}

void DBusDesktopNotifier::Answer(DesktopAnswer answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    answers_.push_back(std::move(answer));
}

void DBusDesktopNotifier::Warn(std::string line) {
    std::lock_guard<std::mutex> lock(mutex_);
    warnings_.push_back(std::move(line));
}

}  // namespace rt
