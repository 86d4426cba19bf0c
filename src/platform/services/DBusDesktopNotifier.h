#pragma once
// Desktop notifications through the freedesktop notification service
// (org.freedesktop.Notifications) on the D-Bus session bus, with GDBus.
//
// The bus is the one at `busAddress`, or, when that is empty, the session bus named by
// DBUS_SESSION_BUS_ADDRESS; with neither there is no bus (no auto-launch: a game must not
// start daemons). Nothing of it runs on the game's thread: a thread of its own, on a private
// main context, connects (given up after ConnectTimeoutMs: a bus that accepts and never answers,
// or a stopped daemon, holds nothing), sends the calls (each given up after CallTimeoutMs, which
// is said in the log) and hears the click signals. Requests made before the connection is up
// wait for it; every answer is queued for TakeAnswer on the game's thread, which also writes the
// log lines.
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "platform/services/DesktopNotifier.h"

typedef struct _GDBusConnection GDBusConnection;
typedef struct _GMainContext GMainContext;
typedef struct _GMainLoop GMainLoop;
typedef struct _GCancellable GCancellable;
typedef struct _GAsyncResult GAsyncResult;
typedef struct _GObject GObject;

namespace rt {

class DBusDesktopNotifier final : public DesktopNotifier {
public:
    static constexpr const char* AppName = "Road Trot";
    static constexpr int ConnectTimeoutMs = 3000;
    static constexpr int CallTimeoutMs = 2000;

    explicit DBusDesktopNotifier(std::string busAddress = {});
    ~DBusDesktopNotifier() override;
    DBusDesktopNotifier(const DBusDesktopNotifier&) = delete;
    DBusDesktopNotifier& operator=(const DBusDesktopNotifier&) = delete;

    bool IsAvailable(std::string& reason) override;
    void Show(int64_t ticket, std::string_view title, std::string_view body) override;
    void Close(uint32_t shownId) override;
    bool TakeAnswer(DesktopAnswer& answer) override;

private:
    struct Request {
        bool show = true;
        int64_t ticket = 0;
        uint32_t shownId = 0;
        std::string title, body;
    };
    struct Call;

    // The bus thread's side.
    void Run(std::string address);
    static void OnConnected(GObject* source, GAsyncResult* result, void* self);
    static int OnConnectTimeout(void* self);
    static int OnRequests(void* self);
    static int OnStop(void* self);
    static void OnNotifyDone(GObject* source, GAsyncResult* result, void* call);
    static void OnCloseDone(GObject* source, GAsyncResult* result, void* call);
    static void OnSignal(GDBusConnection* connection, const char* sender, const char* path,
                         const char* interfaceName, const char* signalName, void* parameters, void* self);
    void SendRequests();
    void SendShow(const Request& request);
    void SendClose(uint32_t shownId);
    void Answer(DesktopAnswer answer);
    void Warn(std::string line);

    std::string unavailableReason_;
    std::thread thread_;
    GMainContext* context_ = nullptr;
    GMainLoop* loop_ = nullptr;
    GCancellable* cancellable_ = nullptr;

    // Shared between the two threads.
    std::mutex mutex_;
    std::deque<Request> requests_;
    std::deque<DesktopAnswer> answers_;
    std::deque<std::string> warnings_;

    // The bus thread's own.
    GDBusConnection* connection_ = nullptr;
    bool connecting_ = false;
    std::string connectFailure_;
    unsigned subscription_ = 0;
    int callsInFlight_ = 0;
    std::set<uint32_t> shownIds_;
};

}  // namespace rt
