/*
 * Gives a test a message bus and a notification desktop of its own, apart from the user's session.
 * The bus class runs the daemon as a child process and learns its address through a pipe; that
 * address is handed to the server class, which connects, claims the notification name and then
 * runs a GLib main loop on a worker thread. Calls from clients land on that thread and are
 * recorded under a mutex, while the test thread reads copies of the records. Check address() and
 * ready() before relying on either object.
 */
#pragma once
// A session bus of the test's own (dbus-daemon started on a private configuration, which a test
// can stop and continue) and a small desktop notification service on it that owns
// org.freedesktop.Notifications, records every Notify and CloseNotification call and can send
// the click signal, served from its own thread; told to, it leaves either call unanswered.
#include <gio/gio.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace daily_test {

// The path of dbus-daemon, or empty when it is not installed.
inline std::string FindDbusDaemon() {
    for (const char* path : {"/usr/bin/dbus-daemon", "/bin/dbus-daemon", "/usr/local/bin/dbus-daemon"})
        if (::access(path, X_OK) == 0) return path;
    return {};
}

class PrivateSessionBus {
public:
    // Starts the daemon; address() is empty when that failed.
    explicit PrivateSessionBus(const std::filesystem::path& folder) {
        const std::string daemon = FindDbusDaemon();
        if (daemon.empty()) return;
        std::filesystem::create_directories(folder);
        const std::string config = (folder / "bus.conf").string();
        // The temporary stream closes at the end of this statement, so the whole configuration is
        // on disk before the daemon reads it. The socket is created inside the folder, and the
        // policy lets any client own any name, which the server needs for its RequestName.
        std::ofstream(config)
            << "<busconfig><type>session</type><listen>unix:dir=" << folder.string()
            << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
               "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
               "<allow own=\"*\"/></policy></busconfig>\n";
        int out[2];
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output becomes the pipe's write end, which is where
        // --print-address=1 writes.
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        // A named string, because argv points into its buffer. With --nofork the daemon stays the
        // direct child, so pid_ is the process that the signals and waitpid must reach.
        std::string configArg = "--config-file=" + config;
        char* argv[] = {const_cast<char*>(daemon.c_str()), configArg.data(), const_cast<char*>("--nofork"),
                        const_cast<char*>("--print-address=1"), nullptr};
        const int spawned = posix_spawn(&pid_, daemon.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (spawned != 0) {
            // Back to -1 so that the destructor and Pause() signal nothing.
            pid_ = -1;
            ::close(out[0]);
            return;
        }
        FILE* stream = ::fdopen(out[0], "r");
        char line[512] = {};
        // Blocks until the daemon prints its address line or exits. The line ending is stripped
        // because it is not part of the address.
        if (stream && std::fgets(line, sizeof line, stream)) {
            address_ = line;
            while (!address_.empty() && (address_.back() == '\n' || address_.back() == '\r'))
                address_.pop_back();
        }
        if (stream) std::fclose(stream);
    }
    ~PrivateSessionBus() {
        // SIGCONT comes first because a paused process does not act on SIGTERM until it continues,
        // and waitpid would then hang. The wait also reaps the child.
        if (pid_ > 0) {
            ::kill(pid_, SIGCONT);
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& address() const { return address_; }
    // The daemon stops (SIGSTOP): connections are still taken by the system, nothing answers.
    void Pause() {
        if (pid_ > 0) ::kill(pid_, SIGSTOP);
    }

private:
    pid_t pid_ = -1;
    std::string address_;
};

class FakeNotificationServer {
public:
    struct Notification {
        std::string appName, summary, body;
        uint32_t id;
    };

    // The thread starts in the body, once every member is initialised. The wait ends on success or
    // failure, or after about 5 s (500 sleeps of 10 ms).
    explicit FakeNotificationServer(std::string address) : address_(std::move(address)) {
        thread_ = std::thread([this] { Serve(); });
        for (int i = 0; i < 500 && !ready_ && !failed_; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~FakeNotificationServer() {
        // Set before the wakeup, so the loop blocked in its iteration wakes and sees it. The
        // context is released only after the join, as Serve() uses it to the end.
        stop_ = true;
        if (context_) g_main_context_wakeup(context_);
        thread_.join();
        if (context_) g_main_context_unref(context_);
    }
    bool ready() const { return ready_; }
    // Calls that arrive while set are taken and never answered (until the server goes).
    std::atomic<bool> muteNotify{false}, muteClose{false};

    std::vector<Notification> Shown() {
        std::lock_guard<std::mutex> lock(mutex_);
        return shown_;
    }
    std::vector<uint32_t> Closed() {
        std::lock_guard<std::mutex> lock(mutex_);
        return closed_;
    }
    // Waits (real time) until `count` notifications have arrived.
    bool WaitForShown(std::size_t count, int timeoutMs = 3000) {
        // Counts sleeps rather than measured time: 3000 ms means 300 polls, then one last check.
        for (int waited = 0; waited < timeoutMs; waited += 10) {
            if (Shown().size() >= count) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return Shown().size() >= count;
    }
    // The desktop's "the player clicked it" signal.
    void Click(uint32_t id) {
        // The null destination broadcasts the signal to its subscribers. The flush below sends it
        // out before the method returns.
        g_dbus_connection_emit_signal(connection_, nullptr, "/org/freedesktop/Notifications",
                                      "org.freedesktop.Notifications", "ActionInvoked",
                                      g_variant_new("(us)", id, "default"), nullptr);
        g_dbus_connection_flush_sync(connection_, nullptr, nullptr);
    }

private:
    // GDBus checks incoming calls against this description and rejects others itself, so OnCall
    // can take anything but Notify for CloseNotification.
    static constexpr const char* Introspection =
        "<node><interface name='org.freedesktop.Notifications'>"
        "<method name='Notify'><arg type='s' direction='in'/><arg type='u' direction='in'/>"
        "<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='s' direction='in'/>"
        "<arg type='as' direction='in'/><arg type='a{sv}' direction='in'/><arg type='i' direction='in'/>"
        "<arg type='u' direction='out'/></method>"
        "<method name='CloseNotification'><arg type='u' direction='in'/></method>"
        "<signal name='ActionInvoked'><arg type='u'/><arg type='s'/></signal>"
        "</interface></node>";

    static void OnCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                       GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
        auto* server = static_cast<FakeNotificationServer*>(self);
        std::lock_guard<std::mutex> lock(server->mutex_);
        const bool notify = std::string(method) == "Notify";
        if (notify ? server->muteNotify.load() : server->muteClose.load()) {
            // The handler owns the invocation, so it is kept here until Serve() ends and answers
            // it with an error. A muted call is not recorded.
            server->unanswered_.push_back(invocation);
            return;
        }
        if (notify) {
            const gchar *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
            guint32 replaces = 0;
            // The &s strings point into parameters and are copied by the record below; the null
            // pointers skip the actions, hints and timeout.
            g_variant_get(parameters, "(&su&s&s&s@as@a{sv}i)", &app, &replaces, &icon, &summary, &body,
                          nullptr, nullptr, nullptr);
            // Ids run 1, 2, 3 and so on. A call naming an id to replace still gets a new id and a
            // new record.
            const uint32_t id = ++server->lastId_;
            server->shown_.push_back({app, summary, body, id});
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", id));
        } else {
            guint32 id = 0;
            g_variant_get(parameters, "(u)", &id);
            server->closed_.push_back(id);
            g_dbus_method_invocation_return_value(invocation, nullptr);
        }
    }

    void Serve() {
        context_ = g_main_context_new();
        // Must precede the registration, since GDBus delivers an object's calls to the context
        // that is the thread's default at that moment.
        g_main_context_push_thread_default(context_);
        connection_ = g_dbus_connection_new_for_address_sync(
            address_.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(Introspection, nullptr);
        static const GDBusInterfaceVTable vtable = {&FakeNotificationServer::OnCall, nullptr, nullptr, {}};
        bool owned = false;
        if (connection_ && info) {
            // Registered before the name is requested, so a client that finds the name also finds
            // the object.
            g_dbus_connection_register_object(connection_, "/org/freedesktop/Notifications",
                                              info->interfaces[0], &vtable, this, nullptr, nullptr);
            // Flag 4 asks not to be queued behind another owner; reply 1 means this connection is
            // now the primary owner.
            GVariant* reply = g_dbus_connection_call_sync(
                connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                "RequestName", g_variant_new("(su)", "org.freedesktop.Notifications", 4u),
                G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
            if (reply) {
                guint32 result = 0;
                g_variant_get(reply, "(u)", &result);
                owned = result == 1;
                g_variant_unref(reply);
            }
        }
        if (owned)
            ready_ = true;
        else
            failed_ = true;
        while (!stop_)
            g_main_context_iteration(context_, TRUE);
        // No lock is needed: OnCall runs only from this thread's iterations. Each reply also
        // releases its invocation.
        for (GDBusMethodInvocation* invocation : unanswered_)
            g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.Failed",
                                                       "gone");
        if (connection_) {
            g_dbus_connection_close_sync(connection_, nullptr, nullptr);
            g_object_unref(connection_);
        }
        if (info) g_dbus_node_info_unref(info);
        // Runs whatever is still pending, without blocking, before the context is given up.
        while (g_main_context_iteration(context_, FALSE)) {
        }
        g_main_context_pop_thread_default(context_);
    }

    std::string address_;
    std::thread thread_;
    GMainContext* context_ = nullptr;
    GDBusConnection* connection_ = nullptr;
    std::atomic<bool> ready_{false}, failed_{false}, stop_{false};
    // Guards the records, which the worker writes and the test thread copies.
    std::mutex mutex_;
    std::vector<Notification> shown_;
    std::vector<uint32_t> closed_;
    std::vector<GDBusMethodInvocation*> unanswered_;
    uint32_t lastId_ = 0;
};

}  // namespace daily_test
